#pragma once

#include <QString>

class WorkspaceObserver;

// Reading an effect widget's stored values back: a key that is missing, or holds no finite
// number ("nan" and "inf" parse as numbers), reads as the key's first-use default, so what
// the control shows, what is stored and what is sent stay the same value.
class StoredValue
{
public:
    // True when the observer's group carries the first-use marker key, or no workspace is
    // bound (nothing to fill then).
    static bool isMarked(WorkspaceObserver& observer, const QString& marker);
    static double number(WorkspaceObserver& observer, const QString& key, double fallback);
    static bool flag(WorkspaceObserver& observer, const QString& key, bool fallback);
    static QString text(WorkspaceObserver& observer, const QString& key, const QString& fallback);
    // A stored number as a whole number: truncated toward zero and held inside the int
    // range (the number is finite: number() gives only finite values).
    static int whole(double value);
    // Six significant digits, as every attribute value is written.
    static QString format(double value);
};
