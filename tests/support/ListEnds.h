#pragma once

#include <QList>

// The first and last element of a recorded list (a spy, triples, frames, progress), or a
// default-constructed element when the list is empty: a comparison with it fails the test
// function and shows what was recorded, where first() and last() would read past the end of
// an empty list and end the whole program.
template <typename T>
T firstOf(const QList<T>& list)
{
    return list.value(0);
}

template <typename T>
T lastOf(const QList<T>& list)
{
    return list.value(list.size() - 1);
}
