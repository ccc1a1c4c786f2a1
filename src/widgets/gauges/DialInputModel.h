#pragma once

#include <QPointF>
#include <QRect>

// The input side of a dial's value model: mouse, wheel and key input. The operations
// return true when the value changed (the dial then reports it).
class DialInputModel
{
public:
    virtual ~DialInputModel() = default;

    virtual float value() const = 0;
    // A value from the device or a workspace: held inside the range (the minimum below it,
    // the maximum above it); a value that is no number, or a range given upside down,
    // leaves the value as it is.
    virtual void hold(float value) = 0;
    virtual void press(const QPointF& pos, const QRect& dial) = 0;
    virtual void release() = 0;
    virtual bool dragTo(qreal y) = 0;
    virtual bool wheel(int angleDelta) = 0;
    // Returns -1 for a key the model does not handle.
    virtual int key(int key) = 0;
    virtual bool doubleClick(const QPointF& pos, const QRect& dial) = 0;
};
