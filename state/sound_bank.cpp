/*
 * Binds each sound number to its buffer member in one table, so load fills every buffer from the
 * embedded resource of that number and wave finds one by a linear search of the same table.
 */
#include "state/sound_bank.hpp"

#include <QResource>
#include <QString>

namespace state {

namespace {

struct Entry {
  int id;
  // A pointer to member, so this->*buffer reaches that field in whichever bank the call runs on.
  QByteArray SoundBank::*buffer;
};
constexpr Entry kEntries[] = {
    {101, &SoundBank::sndWave101}, {102, &SoundBank::sndWave102}, {103, &SoundBank::sndWave103},
    {104, &SoundBank::sndWave104}, {105, &SoundBank::sndWave105}, {106, &SoundBank::sndWave106},
    {107, &SoundBank::sndWave107}, {108, &SoundBank::sndWave108}, {109, &SoundBank::sndWave109},
    {111, &SoundBank::sndWave111}, {112, &SoundBank::sndWave112}, {113, &SoundBank::sndWave113},
    {114, &SoundBank::sndWave114}, {116, &SoundBank::sndWave116}, {117, &SoundBank::sndWave117},
};

}  // namespace

const QByteArray& SoundBank::wave(Sound id) const {
  for (const Entry& e : kEntries)
    if (e.id == static_cast<int>(id)) return this->*e.buffer;
  // Numbers absent from the table, such as 110, land here.
  return sndWave111;
}

void SoundBank::load() {
  for (const Entry& e : kEntries) {
    // Entry 101, for example, reads the resource :/WAVE/RESOURCE_ID_101.
    const QResource wave(QStringLiteral(":/WAVE/RESOURCE_ID_%1").arg(e.id));
    QByteArray& buffer = this->*e.buffer;
    // A missing resource empties the buffer, so no data from an earlier load is left behind.
    if (!wave.isValid())
      buffer.clear();
    else if (wave.compressionAlgorithm() == QResource::NoCompression)
      // Embedded as it plays: taken where it lies, nothing copied.
      buffer = QByteArray::fromRawData(reinterpret_cast<const char*>(wave.data()), wave.size());
    else
      buffer = wave.uncompressedData();
  }
}

}  // namespace state
