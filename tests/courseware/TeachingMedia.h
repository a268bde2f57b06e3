#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace CoursewareFixtures {

// Media as teachers put them in lessons, the kinds that deflate best, made at
// run time at their real sizes:
//   a slide exported as a picture: a gradient, a title, six lines of text
//   and a coloured box, 1920 x 1080;
//   a screenshot: a desktop, three windows of text and a task bar;
//   a photo: a smooth scene with the noise of a camera's sensor.
enum class PictureKind { Slide, Screenshot, Photo };
QImage teachingPicture(PictureKind kind, int seed);

// A WAV recording of speech with pauses (voiced stretches of harmonics over
// a floor of noise), 16 bits at 44.1 kHz.
QByteArray speechRecording(int seconds, int channels);

// Writes count pictures as BMP into folder, slides and screenshots taking
// turns with a photo now and then, and a stereo recording of
// recordingSeconds as lesson.wav: the files' names, the recording's last.
QStringList writeTeachingMedia(const QString &folder, int count, int recordingSeconds);

} // namespace CoursewareFixtures
