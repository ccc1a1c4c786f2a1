#pragma once

#include <QString>

// Comparing and completing the paths of files and folders the stores keep.
class FilePaths
{
public:
    // path made absolute against the current folder, without resolving links; an empty path
    // stays empty.
    static QString absolute(const QString& path);
    // Whether a and b name one existing file or folder, every link on the way resolved; false
    // when a does not exist.
    static bool same(const QString& a, const QString& b);
};
