#include "game/player_record.hpp"

#include "game/rules/record_text.hpp"

#include <QLocale>

#include <cstdio>

namespace {

char userDecimalPoint() {
  const QString point = QLocale::system().decimalPoint();
  return point.size() == 1 && point.at(0).unicode() < 128 ? static_cast<char>(point.at(0).unicode()) : '.';
}

template <typename Int>
void readNumber(platform::SettingsStore& store, const QString& section, const char* key, Int& value,
                const std::function<void()>& failureAction) {
  constexpr int bits = sizeof(Int) * 8;
  const QByteArray text = store.readSetting(section, QLatin1String(key)).toUtf8();
  const auto read = rules::parseRecordNumber(std::string_view(text.constData(), text.size()), bits, userDecimalPoint());
  if (read) {
    value = static_cast<Int>(*read);
  } else if (failureAction) {
    failureAction();
  }
}

QString numberText(std::int64_t value) { return QString::fromStdString(rules::recordNumberText(value)); }

}  // namespace

QString playerSection(const QString& machine) { return QStringLiteral("player") + machine; }

void loadPlayerRecord(GameState& state, platform::SettingsStore& store, const std::function<void()>& failureAction) {
  const QString section = playerSection(state.currentMachine);
  readNumber(store, section, "winroll", state.winRoll, failureAction);
  readNumber(store, section, "reelspeed", state.reelSpeed, failureAction);
  readNumber(store, section, "amountinvested", state.amountInvested, failureAction);
  readNumber(store, section, "wager", state.totalWagered, failureAction);
  readNumber(store, section, "total", state.totalWon, failureAction);
  readNumber(store, section, "bank", state.bank, failureAction);
  readNumber(store, section, "games", state.gamesPlayed, failureAction);
  state.currentPlayer = store.readSetting(section, QStringLiteral("currentplayer"));
}

bool savePlayerRecord(const GameState& state, platform::SettingsStore& store) {
  const QString section = playerSection(state.currentMachine);
  const std::pair<const char*, QString> keys[] = {
      {"winroll", numberText(state.winRoll)},
      {"reelspeed", numberText(state.reelSpeed)},
      {"amountinvested", numberText(state.amountInvested)},
      {"wager", numberText(state.totalWagered)},
      {"total", numberText(state.totalWon)},
      {"bank", numberText(state.bank)},
      {"games", numberText(state.gamesPlayed)},
      {"currentplayer", state.currentPlayer},
  };
  bool allWritten = true;
  for (const auto& [key, text] : keys) allWritten = store.writeSetting(section, QLatin1String(key), text) && allWritten;
  if (!allWritten)
    std::fprintf(stderr, "quelmar: could not save the record of machine %s to the settings store\n",
                 qPrintable(state.currentMachine));
  return allWritten;
}
