// What the menu sound finds in its module: one function that makes a player for a wave file,
// or returns nothing when there is no audio output. The player's play() slot plays it.
#pragma once

class QObject;
class QString;

#define FLUMEN_SOUND_MAKER flumen_make_sound_player
#define FLUMEN_SOUND_MAKER_NAME "flumen_make_sound_player"

extern "C" {
using FlumenSoundMaker = QObject* (*)(const QString& waveFile);
}
