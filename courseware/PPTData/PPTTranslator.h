#pragma once

#include "PPTData/PPTDataGlobal.h"
#include "PPTData/PPTSlide.h"

#include <QDomDocument>
#include <QList>
#include <QString>
#include <QStringList>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

class SlideNode;
class SlideTree;

// What ReadPPT tells beside its result.
struct PPTReadReport
{
    // Slides of the file that were left out: over a limit, not a slide
    // document, their archive entry not unpacked (damaged, encrypted,
    // compressed in an unknown way, or on a path another entry takes too),
    // or missing from the pages.
    int skippedSlides = 0;
    // Their page numbers, in page order ("2", "5", ...).
    QStringList skippedPages;
    // Those of them left out by a limit of the reader (the lesson's or a
    // slide's size) rather than for being unreadable, and the settings key
    // of courseware.ini ("lesson/maxNodes") of the first such limit; or,
    // when the whole file was refused for a limit (its entries, their sizes,
    // what they unpack to beyond the file, the weight of its zip
    // directory), that limit's key.
    QStringList pagesPastLimits;
    QString passedLimit;
    // The value to give that key in the settings file: the one that lets
    // the file through where the reader knows it (what the entries write
    // beyond the bytes the file carries, an entry's size, a slide's size),
    // else the default where the value in force is lower, else twice that;
    // and whether it is a size in bytes.
    qint64 limitValue = 0;
    bool limitIsSize = false;
    // The settings file those keys go in, in full, whether it exists or not.
    QString settingsFile;
    // The processor time the picture decoder may spend on one of the
    // lesson's pictures (lesson/pictureCpuSeconds); 0 when the settings
    // were not read.
    qint64 pictureCpuSeconds = 0;
    // The file was refused because unpacking it would leave its disk with
    // less free than the reserve (courseware.ini, disk/reserveBytes and
    // disk/reservePercent): the free space it needs, its unpacked size and
    // the reserve together, and the space free.
    bool diskTooFull = false;
    qint64 bytesNeeded = 0;
    qint64 bytesFree = 0;
};

// Reads a courseware file (.oxlf: a zip of one XML document per slide plus the
// media files) into slides, and writes slides back into such a file.
class PPTDATA_EXPORT PPTTranslator
{
public:
    PPTTranslator() = default;

    // Unpacks the courseware file into a folder below pptSaveFolderPath, appends
    // one slide per readable slide document to pptList and stores the unpacked
    // media folder in sourceFolder. False, with the reason in the log, when
    // the file is missing or refused, or when not one of its slides can be
    // read; sourceFolder then keeps what it held, and nothing unpacked is
    // left. The slides are the archive's entries "xml/" and a page number
    // (leading zeros allowed), in the order of the numbers, whether they
    // unpacked or not; a number missing below N, the largest page number
    // named up to twice the count of slides named, is a slide left out
    // (xml/99999 in a lesson of three is read after the three, and makes no
    // gap of thousands). A slide that cannot be read (over a limit, not a
    // slide document, its entry not unpacked) is left out with a line in the
    // log; the report tells how many were and which, and which of them a
    // limit left out (entries of other names beside the slides are not
    // counted).
    static bool ReadPPT(QList<PPTSlide> &pptList, const QString &pptFilePath, const QString &pptSaveFolderPath,
                        QString &sourceFolder);
    static bool ReadPPT(QList<PPTSlide> &pptList, const QString &pptFilePath, const QString &pptSaveFolderPath,
                        QString &sourceFolder, int &skippedSlides);
    static bool ReadPPT(QList<PPTSlide> &pptList, const QString &pptFilePath, const QString &pptSaveFolderPath,
                        QString &sourceFolder, PPTReadReport &report);

    // Writes the slides and the files of sourceFolderPath into pptSaveFilePath,
    // using savePPTFolder for the temporary slide documents. Returns
    // pptSaveFilePath, or an empty string when the courseware file could not be
    // written completely or would not read back whole through ReadPPT (a
    // slide or the lesson past the reader's limits); an existing file is then
    // left as it was. Characters that XML 1.0 cannot hold (most control
    // characters, unpaired surrogates) are left out of the text written, with
    // a line in the log.
    static QString WritePPT(const QList<PPTSlide> &pptList, const QString &pptSaveFilePath,
                            const QString &savePPTFolder, const QString &sourceFolderPath);

    static void TestFun();

private:
    static bool ReadSlide(PPTSlide &slide, const SlideTree &document);

    static void FillElementData(PPTElement &element, const SlideNode *node);
    static void FillBackgroundData(PPTBrush &brush, const SlideNode *node);
    static void FillLineData(PPTLine &line, const SlideNode *node);
    static void FillShadowData(PPTShadow &shadow, const SlideNode *node);
    static void FillReflectionData(PPTReflection &reflection, const SlideNode *node);
    static void FillImageData(PPTImage &image, const SlideNode *node);
    static void FillTextStyleData(PPTTextStyle &style, const SlideNode *node);
    static void FillTextData(PPTText &text, const SlideNode *node);
    static void FillParagradData(PPTParagraph &paragraph, const SlideNode *node);
    static void FillInlineData(PPTInline &run, const SlideNode *node);
    static void FillShapeData(PPTShape &shape, const SlideNode *node);
    static void FillMedia(PPTMedia &media, const SlideNode *node);
    static void FillPinYinData(PPTPinYin &pinyin, const SlideNode *node);
    static void FillLinkData(QList<PPTLink> &links, const SlideNode *node);
    static void FillAnimationData(PPTAnimation &animation, const SlideNode *node);
#ifdef PPTDATA_WITH_AUDIO
    static void FillAudioData(PPTAudio &audio, const SlideNode *node);
    static void FillAudioInfoData(QList<PPTAudioInfo> &infos, const QString &json);
#endif

    static void WriteSliderData(QDomDocument &doc, QDomElement &node, const PPTSlide &slide);
    static void WriteElementData(QDomDocument &doc, QDomElement &node, const PPTElement &element);
    static void WriteBrushData(QDomDocument &doc, QDomElement &node, const PPTBrush &brush);
    static void WriteAnimationData(QDomDocument &doc, QDomElement &node, const PPTAnimation &animation);
    static void WritePinYinData(QDomDocument &doc, QDomElement &node, const PPTPinYin &pinyin);
    static void WriteShadowData(QDomDocument &doc, QDomElement &node, const PPTShadow &shadow);
    static void WriteReflectionData(QDomDocument &doc, QDomElement &node, const PPTReflection &reflection);
    static void WriteLinkData(QDomDocument &doc, QDomElement &node, const QList<PPTLink> &links);
    static void WriteTextStyle(QDomDocument &doc, QDomElement &node, const PPTTextStyle &style);
    static void WriteInlineListData(QDomDocument &doc, QDomElement &node, const QList<PPTInline> &runs);
    static void WritePagagraphList(QDomDocument &doc, QDomElement &node, const QList<PPTParagraph> &paragraphs);
    static void WriteTextData(QDomDocument &doc, QDomElement &node, const PPTText &text);
    static void WriteOutLineData(QDomDocument &doc, QDomElement &node, const PPTLine &line);
    static void WriteImageData(QDomDocument &doc, QDomElement &node, const PPTImage &image);
    static void WriteMediaData(QDomDocument &doc, QDomElement &node, const PPTMedia &media);
    static void WriteShapeData(QDomDocument &doc, QDomElement &node, const PPTShape &shape);

    // Media folder of the latest ReadPPT call.
    static QString mediaPath;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
