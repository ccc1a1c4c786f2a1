#pragma once

// Reads that fail as a disk that gives an error makes them fail, at the system call: a test
// program that links support/preload/SignalAtCall.c calls this to make every read (read,
// pread, readv) of a file at or below path fail with error (EIO when 0); an empty path makes
// reads work again.
extern "C" void deckhand_fail_reads_below(const char* path, int error);
