#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>

// Lessons of large photos as phones and cameras make them, for the board's
// lesson table; each writes itself into the folder and returns its path.
namespace PhotoLessons {

// Each page of a photo lesson shows its own colour here, on a mark above
// the photo.
const QPoint Mark(960, 40);
QList<QColor> pageColours(int pages);

// Pages of one 8000 x 6000 photo each (a file of its own), drawn over the
// whole page.
QString photoPages(QString const &folder, int pages);

// Page 1 (marked as PictureLessons' pages are) holding 10 pictures of 8000 x
// 8000, each its own file, drawn at 400 x 300.
QString tenLargePicturesDrawnSmall(QString const &folder);
// Page 1 holding 10 rectangles of 400 x 300 filled by one picture of 8192 x
// 8192 of one colour, shown at the mark inside the first.
const QPoint FilledMark(240, 270);
const QColor FillColour(40, 120, 200);
QString tenShapesFilledByOnePicture(QString const &folder);

// Page 1 holding a phone's 108 MP photo (12000 x 9000 JPEG) drawn over the
// whole page, its top band of PictureLessons' mark colour on a page of
// another colour.
QString phonePhotoOf108Megapixels(QString const &folder);
// The same of a progressive 200 MP photo (16320 x 12240), decoded by the
// picture decoder process.
QString progressivePhonePhotoOf200Megapixels(QString const &folder);

// Pages of a phone's photo of 12 megapixels with a photo's grain each (a
// file of its own), drawn over the whole page, page 1 upright and the others
// turned upright by their Exif orientations; page 1's top band shows
// PictureLessons' mark colour.
QString phonePhotoPages(QString const &folder, int pages);

// Pictures decoded at most at what they show. Page 1 of each shows
// `PictureMark` in the colour of a picture, so that it shows once the
// pictures have arrived.
const QPoint PictureMark(160, 200);
const QColor PictureColour(200, 60, 40);
// Four text boxes of full blocks filled by 1-bit scans of 8000 x 8000, each
// its own file; the mark in a block of the first.
QString fourTextsFilledByOneBitScans(QString const &folder);
// 100 pictures of 1920 x 1080, each its own file, over the whole page.
QString hundredFullPagePictures(QString const &folder);
// Four pictures of 8000 x 8000, each its own file, placed larger than the
// page.
QString fourPicturesLargerThanThePage(QString const &folder);

} // namespace PhotoLessons
