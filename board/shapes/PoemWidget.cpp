/*
 * Fills and runs the interactive poem card. The constructor sets up the form and its two page
 * buttons; setData only stores a poem, and InitData must follow to put it into the editors, fit
 * their heights and load the theme. After that the button handlers fold the introductions, switch
 * between the poem and its translation, and show or hide the poem beside the translation. Heights
 * are fixed by hand, so whatever changes the text or the page has to set them again.
 */
#include "shapes/PoemWidget.h"

#include "canvas/SizeControl.h"
#include "shapes/PoemTextUtils.h"
#include "shapes/PoemTheme.h"
#include "ui_PoemWidget.h"

#include <QButtonGroup>
#include <QPainter>
#include <QtDebug>

namespace {

const char *const PoemFontFamily = "楷体";
// Put before each introduction's text, so it indents the first line only.
const QString IntroductionIndent(7, QLatin1Char(' '));
// Added to the fitted text height in plain pixels, without going through s().
constexpr int StackExtraHeight = 40;

int s(int n)
{
    return SizeControl::getInstance()->getNewSize(n);
}

QFont poemFont(int designPixels)
{
    QFont font(QString::fromUtf8(PoemFontFamily));
    // Keeps the size valid for Qt, which refuses 0, when a small scale rounds a length down.
    font.setPixelSize(qMax(1, s(designPixels)));
    return font;
}

QString joinedRuns(const QList<PeomInlineData> &runs)
{
    QString line;
    for (const PeomInlineData &run : runs)
        line += run.Text;
    return line;
}

void fillLines(QTextEdit *editor, const QList<QList<PeomInlineData>> &paragraphs)
{
    QStringList lines;
    lines.reserve(paragraphs.size());
    for (const auto &paragraph : paragraphs)
        lines << joinedRuns(paragraph);
    // Appended in one edit, so a long poem is not laid out again for each line.
    appendPlainParagraphs(editor, lines);
}

void toggleIntroduction(QWidget *introduction, QPushButton *button)
{
    // isHidden tells whether this widget itself was hidden; isVisible would also be false while a
    // parent is not shown.
    const bool show = introduction->isHidden();
    introduction->setVisible(show);
    button->setIcon(QIcon(show ? QStringLiteral(":/poem/poem_up.png") : QStringLiteral(":/poem/poem_down.png")));
}

} // namespace

PoemWidget::PoemWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui_PoemWidget)
{
    m_ui->setupUi(this);
    // Needs the buttons that setupUi creates. setupUi also connects handlers by their
    // on_object_signal names, so renaming a button or its handler breaks the link.
    InitUI();
    update();
}

PoemWidget::~PoemWidget()
{
    delete m_ui;
}

void PoemWidget::setData(const PoemData &data)
{
    m_data = data;
}

void PoemWidget::InitUI()
{
    SizeControl *size = SizeControl::getInstance();
    for (QPushButton *button : {m_ui->pushButton_yuanwen, m_ui->pushButton_yiwen}) {
        button->setFixedSize(size->getNewSize(42, 87));
        button->setFont(size->font16);
        // Must come before setChecked, which does nothing on a button that is not checkable.
        button->setCheckable(true);
    }
    m_ui->pushButton_yuanwen->setChecked(true);
    m_ui->pushButton_yiwen->setChecked(false);
    auto *group = new QButtonGroup(this);
    // Checking one button unchecks the other, so a switch makes both emit toggled.
    group->setExclusive(true);
    group->addButton(m_ui->pushButton_yuanwen);
    group->addButton(m_ui->pushButton_yiwen);
}

void PoemWidget::InitData()
{
    Ui_PoemWidget &ui = *m_ui;
    ui.horizontalLayout_4->setMargin(s(70));
    ui.verticalLayout_main->setSpacing(s(20));
    ui.verticalLayout_main->setContentsMargins(s(10), 4 * s(10), s(10), s(10));
    // Leaves out s(10) on either side: contents 800 wide with s(10) = 10 give 780. The widget must
    // already have its size here.
    const int textWidth = ui.scrollAreaWidgetContents->width() - 2 * s(10);

    // Courseware texts: shown as they are, never read as markup.
    ui.label_title->setTextFormat(Qt::PlainText);
    ui.label_title->setFont(poemFont(72));
    ui.label_title->setText(m_data.title);
    ui.label_author->setTextFormat(Qt::PlainText);
    ui.label_author->setFont(poemFont(40));
    ui.label_author->setText(m_data.author);
    ui.label_author->adjustSize();

    for (QTextEdit *introduction : {ui.textEdit_poem_brief, ui.textEdit_author_brief}) {
        // InitData may run again on the same widget, so the old text goes first. Font, alignment
        // and list are set on the empty paragraph because the inserted text takes over its format.
        introduction->clear();
        introduction->setFont(poemFont(24));
        introduction->setAlignment(Qt::AlignLeft);
        setTextIntent(introduction, 0);
    }
    appendPlainParagraphs(ui.textEdit_poem_brief, {IntroductionIndent + m_data.introduce});
    ui.textEdit_author_brief->textCursor().insertText(IntroductionIndent + m_data.authorIntroduce);
    for (QTextEdit *introduction : {ui.textEdit_poem_brief, ui.textEdit_author_brief}) {
        // Fitted before hiding, so unfolding an introduction later needs no new measurement.
        setTextFitHeight(introduction, textWidth);
        introduction->hide();
    }

    for (QTextEdit *poem : {ui.textEdit_content, ui.textEdit_content2, ui.textEdit_yiwen}) {
        poem->clear();
        poem->setFont(poemFont(46));
        // Set before filling: each line appended below inherits the centring from this first
        // paragraph.
        poem->setAlignment(Qt::AlignHCenter);
    }
    fillLines(ui.textEdit_content, m_data.paragraphs);
    fillLines(ui.textEdit_content2, m_data.paragraphs);
    // Only the poem's own page is fitted here; the two editors of the translation page are fitted
    // when that page is opened.
    setTextFitHeight(ui.textEdit_content, textWidth);
    qDebug() << " textEdit_content : " << ui.textEdit_content->size() << "line count "
             << ui.textEdit_poem_brief->height();
    fillLines(ui.textEdit_yiwen, m_data.translations);

    const QString background = PoemTheme::backgroundPath(m_data.theme);
    // An unknown theme clears the picture of an earlier poem, and paintEvent then draws no
    // background.
    m_background = background.isEmpty() ? QPixmap() : QPixmap(background);
    if (!background.isEmpty() && m_background.isNull())
        qDebug() << "poem background cannot be read:" << background;
    const QColor accent = PoemTheme::accentColour(m_data.theme);
    setTextColor(ui.label_title, accent);
    setTextColor(ui.label_author, accent);
    setTextColor(ui.textEdit_yiwen, accent);

    ui.verticalLayout_btn->setContentsMargins(0, 0, 0, s(40));
    // Relies on the height fitted above: a poem 600 high gives a stack of 640.
    ui.stackedWidget->setFixedHeight(ui.textEdit_content->height() + StackExtraHeight);
}

void PoemWidget::paintEvent(QPaintEvent *)
{
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Stretched over the whole widget, without keeping the picture's proportions.
    painter.drawPixmap(rect(), m_background);
}

void PoemWidget::on_pushButton_poem_clicked()
{
    toggleIntroduction(m_ui->textEdit_poem_brief, m_ui->pushButton_poem);
}

void PoemWidget::on_pushButton_author_clicked()
{
    toggleIntroduction(m_ui->textEdit_author_brief, m_ui->pushButton_author);
}

void PoemWidget::on_pushButton_trigger_clicked()
{
    // Folds away the copy of the poem beside the translation together with the line between them;
    // the icon follows the new state.
    const bool show = m_ui->textEdit_content2->isHidden();
    m_ui->textEdit_content2->setVisible(show);
    m_ui->line->setVisible(show);
    m_ui->pushButton_trigger->setIcon(
        QIcon(show ? QStringLiteral(":/poem/poem_left.png") : QStringLiteral(":/poem/poem_right.png")));
}

void PoemWidget::on_pushButton_yuanwen_toggled(bool checked)
{
    // Also called for the button being unchecked; the newly checked one does the switching.
    if (!checked)
        return;
    m_ui->stackedWidget->setCurrentIndex(0);
    m_ui->stackedWidget->setFixedHeight(m_ui->textEdit_content->height() + StackExtraHeight);
}

void PoemWidget::on_pushButton_yiwen_toggled(bool checked)
{
    if (!checked)
        return;
    m_ui->stackedWidget->setCurrentIndex(1);
    // Each editor is wrapped at its own current width, as the two need not be equally wide. The
    // taller one sets the stack: 500 and 620 give 660.
    setTextFitHeight(m_ui->textEdit_content2, m_ui->textEdit_content2->width());
    setTextFitHeight(m_ui->textEdit_yiwen, m_ui->textEdit_yiwen->width());
    m_ui->stackedWidget->setFixedHeight(qMax(m_ui->textEdit_content2->height(), m_ui->textEdit_yiwen->height()) +
                                        StackExtraHeight);
}
