// A request to end the program from outside (a terminate signal, the end of
// the desktop session) runs the given handler on the user-interface thread.
#pragma once

#include <functional>

class QObject;

namespace platform {

void onTerminationRequest(QObject* owner, std::function<void()> handler);

}  // namespace platform
