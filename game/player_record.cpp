/*
 * Moves a machine's player record between the game state and the settings store as text and tells
 * the player of failures. Each number is read with the bit width of its field and the locale's
 * decimal point. A load that met a store read error sets recordUnread, and saveRecord then writes
 * nothing, so the stored copy is left as it was. A save writes every key in one call and sets
 * recordUnsaved when any key was refused. tellOfUnreadStore and tellOfFailedSave show each kind of
 * failure at most once per session, through the event gate.
 */
#include "game/player_record.hpp"

#include "game/rules/record_text.hpp"

#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace game {

namespace {

// The parser takes a single char, so a separator longer than one character or outside ASCII falls
// back to '.'.
char userDecimalPoint() {
  const QString point = QLocale::system().decimalPoint();
  return point.size() == 1 && point.at(0).unicode() < 128 ? static_cast<char>(point.at(0).unicode()) : '.';
}

template <typename Int>
void readNumber(platform::SettingsStore& store, const QString& section, const char* key, Int& value,
                const std::function<void()>& failureAction) {
  // The field's width goes to the parser: 16 for a std::int16_t field, 64 for a std::int64_t one.
  constexpr int bits = sizeof(Int) * 8;
  const QByteArray text = store.readSetting(section, QLatin1String(key)).toUtf8();
  const auto read =
      game::rules::parseRecordNumber(std::string_view(text.constData(), text.size()), bits, userDecimalPoint());
  if (read) {
    value = static_cast<Int>(*read);
  } else if (failureAction) {
    failureAction();
  }
}

QString numberText(std::int64_t value) { return QString::fromStdString(game::rules::recordNumberText(value)); }

}  // namespace

QString playerSection(int machine) { return QStringLiteral("player") + QString::number(machine); }

void loadPlayerRecord(state::PlayerRecord& record, int machine, platform::SettingsStore& store,
                      const std::function<void()>& failureAction) {
  const QString section = playerSection(machine);
  readNumber(store, section, "winroll", record.winRoll, failureAction);
  readNumber(store, section, "reelspeed", record.reelSpeed, failureAction);
  readNumber(store, section, "amountinvested", record.amountInvested, failureAction);
  readNumber(store, section, "wager", record.totalWagered, failureAction);
  readNumber(store, section, "total", record.totalWon, failureAction);
  readNumber(store, section, "bank", record.bank, failureAction);
  readNumber(store, section, "games", record.gamesPlayed, failureAction);
  // The player's name is taken as the store returns it, with no parsing and no failure action.
  record.currentPlayer = store.readSetting(section, QStringLiteral("currentplayer"));
  // A store that is there but unreadable looks like a first run; say why once.
  if (const QString error = store.readError(); !error.isEmpty())
    std::fprintf(stderr,
                 "quelmar: could not read the settings store (%s); machine %d goes on without its saved record\n",
                 qPrintable(error), machine);
}

bool savePlayerRecord(const state::PlayerRecord& record, int machine, platform::SettingsStore& store) {
  const QString section = playerSection(machine);
  // Every number goes through the same text form that loading reads back.
  const std::vector<platform::SettingsStore::Write> keys = {
      {QStringLiteral("winroll"), numberText(record.winRoll)},
      {QStringLiteral("reelspeed"), numberText(record.reelSpeed)},
      {QStringLiteral("amountinvested"), numberText(record.amountInvested)},
      {QStringLiteral("wager"), numberText(record.totalWagered)},
      {QStringLiteral("total"), numberText(record.totalWon)},
      {QStringLiteral("bank"), numberText(record.bank)},
      {QStringLiteral("games"), numberText(record.gamesPlayed)},
      {QStringLiteral("currentplayer"), record.currentPlayer},
  };
  // One change for the whole record: a large file is rewritten once, and
  // either all of it lands or the old file stays as it was.
  const std::vector<bool> stored = store.writeSettings(section, keys);
  // Each entry must be true and there must be one per key, so a store that reports fewer results
  // than keys also counts as a failed save.
  const bool allWritten = std::count(stored.begin(), stored.end(), true) == static_cast<std::ptrdiff_t>(keys.size());
  if (!allWritten) {
    // The store's failure is asked for only after a short count, to name the file and reason on
    // standard error.
    const auto failure = store.writeFailure();
    std::fprintf(stderr, "quelmar: could not save the record of machine %d to the settings store (%s: %s)\n", machine,
                 qPrintable(failure.file), qPrintable(failure.reason));
  }
  return allWritten;
}

void loadRecord(state::GameState& state, platform::SettingsStore& store, const std::function<void()>& failureAction) {
  loadPlayerRecord(state.record, state.currentMachine, store, failureAction);
  // Set afresh on each load, so a load with no read error clears a flag left by an earlier one.
  state.recordUnread = !store.readError().isEmpty();
}

void tellOfUnreadStore(state::GameState& state, const platform::Platform& platform, controls::EventGate& gate,
                       QWidget* parent) {
  const QString error = platform.settings.readError();
  // readFailureTold is set before the message opens, so any call made while it is open returns
  // here.
  if (!state.recordUnread || error.isEmpty() || state.readFailureTold) return;
  state.readFailureTold = true;
  gate.message([&] { platform.dialogs.information(parent, kRecordMessageTitle, unreadStoreText(error)); });
}

bool saveRecord(state::GameState& state, platform::SettingsStore& store) {
  if (state.recordUnread) {
    std::fprintf(stderr,
                 "quelmar: the record of machine %d is not saved: the settings store could not be read when it "
                 "was loaded, and what it holds is kept\n",
                 state.currentMachine);
    // An unread record counts as saved: recordUnsaved is cleared and true returned, so saveAndTell
    // shows no failure for it.
    state.recordUnsaved = false;
    return true;
  }
  // recordUnsaved stays true after a failed save until a later save succeeds.
  state.recordUnsaved = !savePlayerRecord(state.record, state.currentMachine, store);
  return !state.recordUnsaved;
}

// These texts use a carriage return as their line break, doubled between paragraphs.
QString failedSaveText(const platform::SettingsStore::WriteFailure& failure) {
  return QStringLiteral("Player Details Not Saved\r\rSettings file: ") + failure.file +
         QStringLiteral("\rReason: ") + failure.reason +
         QStringLiteral("\r\rThe game plays on with the details it holds, and every save tries again.");
}

QString unreadStoreText(const QString& readError) {
  // The store says "<file>: <reason>"; the reason has no colon of its own.
  const qsizetype split = readError.lastIndexOf(QStringLiteral(": "));
  // Splitting at the last ": " turns "quelmar.ini: Permission denied" into file "quelmar.ini" and
  // reason "Permission denied". With no ": ", or one at the start, the whole text is the file and
  // the reason is empty.
  const QString file = split > 0 ? readError.left(split) : readError;
  const QString reason = split > 0 ? readError.sliced(split + 2) : QString();
  return QStringLiteral("Player Details Not Read\r\rSettings file: ") + file + QStringLiteral("\rReason: ") + reason +
         QStringLiteral("\r\rThe game plays on with an empty record and saves none of it, so the details in the "
                        "file stay as they are.\rLet the game read the file, then start it again or choose the "
                        "machine again under Options.");
}

QString unsavedAtExitText(const platform::SettingsStore::WriteFailure& failure) {
  return QStringLiteral("Player Details Not Saved\r\rSettings file: ") + failure.file +
         QStringLiteral("\rReason: ") + failure.reason +
         QStringLiteral("\r\rFree some space or fix the folder, then Try Again;\r"
                        "or Quit Without Saving and lose this session's play.");
}

void tellOfFailedSave(state::GameState& state, const platform::Platform& platform, controls::EventGate& gate,
                      QWidget* parent) {
  const auto failure = platform.settings.writeFailure();
  // Refused permission is one kind, whichever number the system gave it.
  const int kind = failure.error == EPERM ? EACCES : failure.error;
  if (!state.recordUnsaved || kind == 0 || state.saveFailuresTold.contains(kind)) return;
  // Asked to end, the program opens no window: standard error has it.
  if (platform.lifetime.endRequested()) return;
  // Recorded before the message opens, so each kind is told once even if another save fails while
  // it shows.
  state.saveFailuresTold.append(kind);
  gate.message([&] { platform.dialogs.information(parent, kRecordMessageTitle, failedSaveText(failure)); });
}

bool saveAndTell(state::GameState& state, const platform::Platform& platform, controls::EventGate& gate,
                 QWidget* parent) {
  // True also covers an unread record, which saveRecord reports as saved, so no failure is told
  // for it.
  if (saveRecord(state, platform.settings)) return true;
  tellOfFailedSave(state, platform, gate, parent);
  return false;
}

}  // namespace game
