// The menu click's player, a module of its own: Qt Multimedia (with the sound server's client
// and what it brings) is loaded only by a program that plays the click, when it first plays it.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "common/ui/sound_module.h"

extern "C" Q_DECL_EXPORT QObject* FLUMEN_SOUND_MAKER(const QString& waveFile) {
  // Without an audio device (a machine without sound, a test run) there is no player.
  if (QMediaDevices::defaultAudioOutput().isNull()) return nullptr;
  auto* effect = new QSoundEffect;
  effect->setSource(QUrl::fromLocalFile(waveFile));
  return effect;
}
