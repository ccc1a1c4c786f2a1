/*
 * Maps a fitted size to a smaller one in bands, keeping no state.
 */
#include "app/PointSizeLadder.h"

namespace PointSizeLadder {

int reduced(int fittedSize)
{
    const int size = fittedSize - 3;
    if (size < 8)
        return size;
    if (size <= 11)
        return size - 1;
    if (size <= 16)
        return size - 2;
    if (size <= 21)
        return size - 3;
    // 25 gives 22, while 24 gives 18.
    return size;
}

} // namespace PointSizeLadder
