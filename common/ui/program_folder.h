// The program folder: where the working files, libraries and lists live.
#pragma once

#include <QString>
#include <QStringList>

namespace flumen {

struct ProgramFolderChoice {
  QString path;   // absolute, without trailing separator; empty when refused
  QString error;  // Greek text of the refusal
};

// The per-user data folder shared by Flumen and Tubolex.
QString DefaultProgramFolder();

// The folder named by the first argument after the program, else by FLUMEN_HOME, else the
// default (created when missing). A named folder must exist and be writable.
ProgramFolderChoice ResolveProgramFolder(const QStringList& arguments, const QString& flumenHome);

// The folder of the data shipped beside the programs (libraries, fluids, sound).
QString ShippedDataFolder();

// Copies the shipped files into the folder on its first use; never overwrites a file.
bool SeedProgramFolder(const QString& folder, const QString& dataFolder);

// A starting program's folder: resolved from its arguments and FLUMEN_HOME and seeded; empty
// after showing why when it cannot be used.
QString StartInProgramFolder(const QStringList& arguments);

}  // namespace flumen
