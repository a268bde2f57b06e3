// Cost of the rich text's rendering pass, which rebuilds one picture per
// character (plus shadow and reflection pictures) on every change of width
// or style. Prints the median time of one pass for texts of 50, 200 and 800
// characters, plain and with shadow and reflection, and the cost per character.
#include "shapes/MyTextItem.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace Bralen::Kesh_Desktop::PPTData;

constexpr int Rounds = 15;
constexpr int CharactersPerParagraph = 25;

// Splits the text into paragraphs of one run each, all in the same style: 50 characters give 2
// paragraphs, 800 give 32. Without effects, the shadow and reflection fields keep their defaults.
PPTText text(int characters, bool effects)
{
    PPTTextStyle style;
    style.fontName = QStringLiteral("WenQuanYi Micro Hei");
    style.fontSize = 20;
    style.fill.isWorking = true;
    style.fill.type = QStringLiteral("solid");
    style.fill.color = QStringLiteral("#FF1565C0");
    if (effects) {
        style.shadow.isWorking = true;
        style.shadow.color = QStringLiteral("#FF000000");
        style.shadow.distance = 4;
        style.shadow.blur = 3;
        style.shadow.horizontalSkew = 30;
        style.reflection.isWorking = true;
        style.reflection.offset = 0.5;
        style.reflection.opacity = 0.6;
    }
    const QString sample = QStringLiteral("床前明月光疑是地上霜 The quick brown fox ");
    PPTText result;
    for (int done = 0; done < characters; done += CharactersPerParagraph) {
        PPTInline run;
        // The second condition cuts the last paragraph short when the count is no multiple of 25.
        // The index into the sample runs on across paragraphs, so the second one starts at sample
        // character 25 and wraps to 0 after character 30.
        for (int i = 0; i < CharactersPerParagraph && done + i < characters; ++i)
            run.text += sample.at((done + i) % sample.size());
        run.style = style;
        PPTParagraph paragraph;
        paragraph.style.align = QStringLiteral("Left");
        paragraph.style.lineHeight = 150;
        paragraph.inlines << run;
        result.paragraphs << paragraph;
    }
    return result;
}

// Building the text and setting it happen once, before the timer starts, so the samples hold only
// the setRect calls.
double medianPassMs(int characters, bool effects)
{
    MyTextItem item;
    item.setPPTParagraphs(text(characters, effects));
    std::vector<double> times;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        // The width alternates between 600 and 601, so each round differs from the one before; an
        // unchanged rectangle might not cause a new pass.
        item.setRect(QRectF(0, 0, 600 + round % 2, 400));
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    // With 15 rounds this is index 7, the true middle of the sorted times.
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::printf("%-10s %-18s %12s %16s\n", "chars", "look", "ms/pass", "us/character");
    for (int characters : {50, 200, 800}) {
        for (bool effects : {false, true}) {
            const double ms = medianPassMs(characters, effects);
            // Milliseconds times 1000 gives microseconds: a 4 ms pass over 200 characters prints
            // 20.0.
            std::printf("%-10d %-18s %12.2f %16.1f\n", characters, effects ? "shadow+reflection" : "plain", ms,
                        ms * 1000 / characters);
        }
    }
    return 0;
}
