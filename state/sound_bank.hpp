// Every sound of the game as a complete WAVE image in memory, loaded once at
// start-up and kept until the end.
#pragma once

#include <QByteArray>

namespace state {

// The sounds by what they are for. A value is the sound's number among the
// embedded sounds; the rules choose the win sounds (101 to 111) by number,
// and those numbers are sounds too.
enum class Sound : int {
  StartUp = 101,     // also the smallest win
  Collect = 102,     // the gamble's collect
  FeatureEnd = 104,  // the feature's close
  LargestWin = 111,
  FeatureWon = 112,
  Refused = 113,  // a bet the credit cannot cover, a lost pick
  ReelStop = 114,
  FeatureMusic = 116,  // looped
  Click = 117,
};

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

  // The sound's buffer; a number that names no sound gives the largest win's.
  const QByteArray& wave(Sound id) const;
  // Reads each embedded sound into its buffer; a sound that cannot be read
  // leaves its buffer empty.
  void load();
};

}  // namespace state
