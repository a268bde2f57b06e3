/*
 * Limits a poem to the characters that may be shown. within counts the whole poem, asks for that
 * many within the limits, and if it gets fewer, passes one shrinking room counter through the
 * texts in reading order, so what comes first is kept and the end is lost.
 */
#include "shapes/PoemShownText.h"

#include "canvas/PageBudget.h"
#include "shapes/TextPictureLimits.h"

#include <QtDebug>

namespace PoemShownText {

namespace {

using Paragraphs = QList<QList<PeomInlineData>>;

qint64 lengthOf(const Paragraphs &paragraphs)
{
    qint64 length = paragraphs.size(); // a break after each line
    for (const auto &paragraph : paragraphs) {
        for (const PeomInlineData &run : paragraph)
            length += run.Text.size();
    }
    return length;
}

void cut(QString &text, int &room)
{
    // Truncating to more than the text holds changes nothing, so room drops by what was really
    // kept.
    text.truncate(room);
    room -= text.size();
}

void cut(Paragraphs &paragraphs, int &room)
{
    // With room 8 and two lines of 5 characters, the first takes 5 and its break 1; the second is
    // cut to 2 and later lines are removed.
    for (int p = 0; p < paragraphs.size(); ++p) {
        if (room <= 0) {
            paragraphs.erase(paragraphs.begin() + p, paragraphs.end());
            return;
        }
        QList<PeomInlineData> &runs = paragraphs[p];
        for (int r = 0; r < runs.size(); ++r) {
            if (room <= 0) {
                runs.erase(runs.begin() + r, runs.end());
                break;
            }
            cut(runs[r].Text, room);
        }
        room = qMax(0, room - 1); // its break
    }
}

} // namespace

PoemData within(const PoemData &poem)
{
    const qint64 length = qint64(poem.title.size()) + poem.author.size() + poem.introduce.size() +
                          poem.authorIntroduce.size() + lengthOf(poem.paragraphs) + lengthOf(poem.translations);
    // Capped first, so that the page is not charged for characters one text may not show.
    int room = int(qMin<qint64>(length, TextPictureLimits::MaxShownCharacters));
    if (PageBudget *page = PageBudget::current())
        room = page->takeCharacters(room);
    if (room >= length)
        return poem;

    qInfo() << "poem card" << poem.title.left(20) << "shows" << room << "of its" << length
            << "characters: past what the board lays out for one text or for its page";
    PoemData shown = poem;
    for (QString *text : {&shown.title, &shown.author, &shown.introduce, &shown.authorIntroduce})
        cut(*text, room);
    cut(shown.paragraphs, room);
    cut(shown.translations, room);
    return shown;
}

} // namespace PoemShownText
