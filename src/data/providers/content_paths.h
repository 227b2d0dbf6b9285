#pragma once

#include <QString>

#include <optional>

// Content names and picture paths come from content documents, so they are checked before they
// become part of a local path or a server address.

// A name that names one document: not empty, no path separator, no "..", no control character.
bool isSafeContentName(const QString &name);

// The content path in its clean form "/a/b.png", resolved against the content root ("." and ".."
// steps applied, repeated separators folded, a missing leading "/" added); none when it would leave
// the root, names nothing but the root itself, or holds a control character.
std::optional<QString> normalizedContentPath(const QString &contentPath);

// Content marks a word that has no picture with an image path under "/fake".
bool isFakePicturePath(const QString &contentPath);

// root + the clean content path; none when the path would leave root.
std::optional<QString> safeContentPath(const QString &root, const QString &contentPath);
