// Every sound of the game as a complete WAVE image in memory, loaded once at
// start-up and kept until the end.
#pragma once

#include <QByteArray>

struct SoundBank {
  QByteArray sndWave101;  // start-up; smallest wins
  QByteArray sndWave102;
  QByteArray sndWave103;
  QByteArray sndWave104;
  QByteArray sndWave105;
  QByteArray sndWave106;
  QByteArray sndWave107;
  QByteArray sndWave108;
  QByteArray sndWave109;
  QByteArray sndWave111;  // largest wins
  QByteArray sndWave112;  // feature won
  QByteArray sndWave113;  // credit too low, gamble lost
  QByteArray sndWave114;  // a reel stops
  QByteArray sndWave116;  // feature music, looped
  QByteArray sndWave117;  // click

  // Reads each embedded sound into its buffer; a sound that cannot be read
  // leaves its buffer empty.
  void load();
};
