#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace TestSupport {

// Pictures of the sizes teachers use, made at run time.
namespace TeacherPictures {

// A photo as a camera takes it: colour gradients, edges and noise, which
// JPEG's decoder does not pass through unchanged.
QImage photo(QSize size);
// The image as the bytes of a file of `format` ("png", "jpeg", ...), JPEG at
// quality 90.
QByteArray encoded(const QImage &image, const char *format);

} // namespace TeacherPictures

} // namespace TestSupport
