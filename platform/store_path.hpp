// Where a store path finally leads. Everything kept beside the store (its
// lock, its temporary copies, the running copy's claim) is kept beside that
// file, so programs that reach one store by different paths meet there.
#pragma once

#include <QString>

namespace platform {

// The absolute path of the file `path` names once every link is followed,
// in its folders and at its end, whether the file exists yet or not: a link
// to a file not made yet leads to where the file will be. A loop of links
// stops where it closes; opening that path then fails with the system's
// own reason.
QString finalFile(const QString& path);

// The folder an absolute path stands in, as written ("/" for the top).
QString folderOf(const QString& path);

// Makes the folder and those above it that are missing, as mkdir -p does;
// 0, or the system's error number.
int makeFolders(const QString& folder);

// The system's words for an error number.
QString systemReason(int error);

}  // namespace platform
