// The link opener: hands a web address to the desktop and tells the player
// when the desktop could not take it.
#pragma once

#include "platform/platform.hpp"
#include "controls/event_gate.hpp"

#include <QString>

class QWidget;

namespace windows {

// The failure's message box opens through the gate.
void executeLink(const platform::Platform& platform, controls::EventGate& gate, const QString& link,
                 QWidget* parent = nullptr);

}  // namespace windows
