// The fixed-length records of the working files, the study file set and the libraries.
#pragma once

#include <cstdint>
#include <string>

#include "common/record_codec.h"

namespace flumen {

// Records are numbered by a 16-bit integer: the most a file of them can hold, unless the record
// type names a smaller kMaxRecords.
constexpr int kMaxNumberedRecords = INT16_MAX;
template <class Record>
constexpr int MaxRecordsOf() {
  if constexpr (requires { Record::kMaxRecords; })
    return Record::kMaxRecords;
  else
    return kMaxNumberedRecords;
}

// One pipe section (also one terminal unit or outlet in SOMATA.TMP); 355 bytes.
// Method stamps of a section record's INILAMDA, left by the calculation that sized it.
constexpr float kMethodAStamp = 1.0f;
constexpr float kMethodBStamp = 2.0f;

struct SectionRecord {
  static constexpr size_t kSize = 355;
  // Circuit texts give a section three digits, so a section file holds at most 999 records.
  static constexpr int kMaxRecords = 999;

  int16_t RecordNumber = 0;
  int16_t SectionNo = 0;
  std::string Client;    // 51
  std::string Thema;     // 78
  std::string Units;     // 8
  std::string Material;  // 78
  float MeanTemp = 0;    // °C
  int16_t BurChil = 0;
  int16_t ANOIK = 0;  // -1 open system
  int16_t KLEIS = 0;  // non-zero closed system
  int16_t FileNumber = 0;
  int16_t TOT = 0;
  float MeanVel = 0;  // m/s
  int16_t Outlets = 0;
  float PAR = 0;       // pump flow, m³/h
  float DP = 0;        // pump head, mm w.g.
  float INILAMDA = 0;  // method stamp: 1 method A, 2 method B
  std::string Name;    // 7: "AAA/BBB"
  float WaterFlow = 0;  // l/h
  float Length = 0;     // m
  float AnglePOP = 0;
  float Elbow90 = 0;
  int16_t GateValve = 0;
  int16_t StrSwitch = 0;
  int16_t AngSwitch = 0;
  int16_t DiaTee = 0;
  int16_t DieTee = 0;
  int16_t AntiTee = 0;
  int16_t SymboTee = 0;
  int16_t CheckValve = 0;
  float OtherDrop_mm = 0;
  float OtherDrop_m = 0;
  std::string NomiDiam;  // 15
  float Velocity = 0;    // m/s
  float Area = 0;        // m²
  float InDiameter = 0;  // mm; negative = set by hand
  float Reynolds = 0;
  float Lamda = 0;
  float FrictionRate = 0;  // mm w.g./m
  float TotalDrop = 0;     // mm w.g.
  int16_t Auxi = 0;
  float AvaiPres = 0;    // mm w.g.
  float SomaDrop = 0;    // closed: mm w.g.; open: m w.g.
  float HeightDiff = 0;  // m

  bool operator==(const SectionRecord&) const = default;

  template <class Io, class Self>
  static void Fields(Io& io, Self& r) {
    io.I16(r.RecordNumber);
    io.I16(r.SectionNo);
    io.Text(r.Client, 51);
    io.Text(r.Thema, 78);
    io.Text(r.Units, 8);
    io.Text(r.Material, 78);
    io.F32(r.MeanTemp);
    io.I16(r.BurChil);
    io.I16(r.ANOIK);
    io.I16(r.KLEIS);
    io.I16(r.FileNumber);
    io.I16(r.TOT);
    io.F32(r.MeanVel);
    io.I16(r.Outlets);
    io.F32(r.PAR);
    io.F32(r.DP);
    io.F32(r.INILAMDA);
    io.Text(r.Name, 7);
    io.F32(r.WaterFlow);
    io.F32(r.Length);
    io.F32(r.AnglePOP);
    io.F32(r.Elbow90);
    io.I16(r.GateValve);
    io.I16(r.StrSwitch);
    io.I16(r.AngSwitch);
    io.I16(r.DiaTee);
    io.I16(r.DieTee);
    io.I16(r.AntiTee);
    io.I16(r.SymboTee);
    io.I16(r.CheckValve);
    io.F32(r.OtherDrop_mm);
    io.F32(r.OtherDrop_m);
    io.Text(r.NomiDiam, 15);
    io.F32(r.Velocity);
    io.F32(r.Area);
    io.F32(r.InDiameter);
    io.F32(r.Reynolds);
    io.F32(r.Lamda);
    io.F32(r.FrictionRate);
    io.F32(r.TotalDrop);
    io.I16(r.Auxi);
    io.F32(r.AvaiPres);
    io.F32(r.SomaDrop);
    io.F32(r.HeightDiff);
  }
};

// One size of a pipe-table library; 146 bytes.
struct TubeRecord {
  static constexpr size_t kSize = 146;

  std::string KindName;  // 78
  int16_t EntryNo = 0;
  std::string MaterialName;  // 30
  std::string NominalSize;   // 12
  float OuterDiam = 0;       // mm
  float InnerDiam = 0;       // mm
  float BoreArea = 0;        // mm²
  float WeightPerM = 0;      // kg/m
  float Roughness = 0;       // mm
  float SpecGrav = 0;        // kg/m³

  bool operator==(const TubeRecord&) const = default;

  template <class Io, class Self>
  static void Fields(Io& io, Self& r) {
    io.Text(r.KindName, 78);
    io.I16(r.EntryNo);
    io.Text(r.MaterialName, 30);
    io.Text(r.NominalSize, 12);
    io.F32(r.OuterDiam);
    io.F32(r.InnerDiam);
    io.F32(r.BoreArea);
    io.F32(r.WeightPerM);
    io.F32(r.Roughness);
    io.F32(r.SpecGrav);
  }
};

// One fluid of the library "Liquids.dat" or the study's LIQUID.TMP; 72 bytes.
struct LiquidRecord {
  static constexpr size_t kSize = 72;
  // Marks a temperature or viscosity that the entry leaves to the program (water).
  static constexpr float kNotFixed = -10000.0f;

  int16_t FluidNo = 0;
  std::string FluidName;  // 50
  float FluidTemp = 0;    // °C
  int16_t Reserved1 = 0;
  int16_t Reserved2 = 0;
  float Viscosity = 0;  // cSt
  float Density = 0;    // kg/m³
  float Reserved3 = 0;

  bool operator==(const LiquidRecord&) const = default;

  template <class Io, class Self>
  static void Fields(Io& io, Self& r) {
    io.I16(r.FluidNo);
    io.Text(r.FluidName, 50);
    io.F32(r.FluidTemp);
    io.I16(r.Reserved1);
    io.I16(r.Reserved2);
    io.F32(r.Viscosity);
    io.F32(r.Density);
    io.F32(r.Reserved3);
  }
};

// Bill-of-quantities totals of one pipe size; 265 bytes.
struct StatRecord {
  static constexpr size_t kSize = 265;

  int16_t RecordNumber = 0;
  std::string Client;        // 51, never filled: zero bytes
  std::string Thema;         // 78, never filled: zero bytes
  std::string Units;         // 8, never filled: zero bytes
  std::string PipeMaterial;  // 78
  std::string NomiDiameter;  // 12
  float InDiameter = 0;      // mm
  float Length = 0;          // m
  float FluidVolume = 0;     // m³
  float Corners = 0;
  float Elbows = 0;
  float GlobeV = 0;
  float StraightV = 0;
  float CornerV = 0;
  float CheckV = 0;

  bool operator==(const StatRecord&) const = default;

  template <class Io, class Self>
  static void Fields(Io& io, Self& r) {
    io.I16(r.RecordNumber);
    io.Text(r.Client, 51, TextPad::Zero);
    io.Text(r.Thema, 78, TextPad::Zero);
    io.Text(r.Units, 8, TextPad::Zero);
    io.Text(r.PipeMaterial, 78);
    io.Text(r.NomiDiameter, 12);
    io.F32(r.InDiameter);
    io.F32(r.Length);
    io.F32(r.FluidVolume);
    io.F32(r.Corners);
    io.F32(r.Elbows);
    io.F32(r.GlobeV);
    io.F32(r.StraightV);
    io.F32(r.CornerV);
    io.F32(r.CheckV);
  }
};

// One program of the register of installed programs; 250 bytes.
struct InstalledProgramRecord {
  static constexpr size_t kSize = 250;

  std::string ProgTitle;  // 30
  std::string ProgPath;   // 200
  std::string ProgExe;    // 20

  bool operator==(const InstalledProgramRecord&) const = default;

  template <class Io, class Self>
  static void Fields(Io& io, Self& r) {
    io.Text(r.ProgTitle, 30);
    io.Text(r.ProgPath, 200);
    io.Text(r.ProgExe, 20);
  }
};

}  // namespace flumen
