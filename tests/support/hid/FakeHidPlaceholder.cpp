// Keeps the fake-hidapi library non-empty before any emulated device exists.
namespace {
[[maybe_unused]] const int fakeHidLibrary = 0;
}
