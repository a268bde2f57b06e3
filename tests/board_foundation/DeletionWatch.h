#pragma once

// Tells whether objects that are not QObjects (pages) were freed: while a
// pointer is watched, the test binary's operator delete notes its release.
namespace DeletionWatch {
void watch(const void *pointer);
bool wasDeleted(const void *pointer);
void clear();
} // namespace DeletionWatch
