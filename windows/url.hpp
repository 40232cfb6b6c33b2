// The link opener: hands a web address to the desktop and tells the player
// when the desktop could not take it.
#pragma once

#include "platform/platform.hpp"

#include <QString>

class QWidget;

void executeLink(const platform::Platform& platform, const QString& link, QWidget* parent = nullptr);
