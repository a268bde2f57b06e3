/*
 * Turns clicks on pen kinds, swatches, tiles and sizes into a DrawPenStyle and hands it to a
 * writer callback. Construction runs in a fixed order: setupUi creates the named buttons, initUI
 * gives them their colours, pictures and widths, and initData reads those back to fill one style
 * per pen kind. After that, a slot finds the clicked button through sender(), changes the style it
 * belongs to and passes it to push(). Changing the kind goes through selectKind(), which also
 * swaps the page, the height and the checked size. Until the dialog is pinned, its bottom centre
 * stays at initPos.
 */
#include "widgets/dialogs/PenSettingDialog.h"

#include "canvas/SizeControl.h"
#include "widgets/dialogs/DialogPictures.h"
#include "widgets/dialogs/PenSettingDialogForm.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/PushButton_Circle.h"
#include "widgets/kit/PushButton_Color.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// These are design pixels; g() converts them through SizeControl before a widget gets them.
constexpr int DialogWidth = 610;
constexpr int SmartPenHeight = 410;
constexpr int TileDialogHeight = 315;
constexpr int TitleHeight = 40;
constexpr int TileSize = 50;
constexpr int TileIconSize = 36;

// The values are indexes into the stacked widget, so they must follow the order in which setupUi
// adds the pages: colours, patterns, textures. The page object names run "page1", "page3", "page2"
// and are no guide to the index.
enum Page { ColourPage = 0, PatternPage = 1, TexturePage = 2 };

// One entry per swatch button, row by row with nine to a row. Button "pushButton_color14" is row
// 1, column 4, so it takes index 3, "#E31C2D". Adding a swatch to the form needs an entry here,
// because initUI indexes this table by button position.
const char *const Swatches[] = {"#E0E0E0", "#B7B7B7", "#000000", "#E31C2D", "#F14A58", "#FF8096", "#FF6F3C",
                                "#FF875D", "#FFA281", "#02A556", "#25BE74", "#4EDD98", "#2175DB", "#4398FF",
                                "#84BCFF", "#6262E2", "#8989FF", "#C2C2FF", "#F29312", "#FFB74D", "#FCE68D",
                                "#0CB98E", "#26D6AA", "#45E3BC", "#9C27B0", "#DC73FC", "#DC73FC"};

// Per size button: painted dot, width of the smart and texture pens (both
// scaled), stamp size of the pattern pen (not scaled).
struct PenSize
{
    int dot;
    int width;
    int stamp;
};
// The index is the size number minus one: size 4 is PenSizes[3], with dot 26, width 12 and stamp
// 80. The number itself is the digit at the end of the button's object name.
const PenSize PenSizes[] = {{6, 3, 30}, {12, 5, 40}, {20, 8, 60}, {26, 12, 80}, {30, 17, 100}, {36, 23, 120}};

const char *const KindTextColor = "#666666";
const char *const KindCheckedBackground = "#F6F6F6";
const char *const KindCheckedBorder = "#1486FA";
const char *const SeparatorColor = "#EEEEEE";

int g(int designPixels)
{
    return SizeControl::getInstance()->getNewSize(designPixels);
}

QSize g(int width, int height)
{
    return SizeControl::getInstance()->getNewSize(width, height);
}

void InitPenColor(PushButton_Color *button, QSize const &size, QSize const &iconSize, QString const &color,
                  QButtonGroup *group)
{
    // The id -1 lets the group number the button itself. The slots identify buttons by sender(),
    // not by id, so the group serves only to keep a single button checked.
    button->setFixedSize(size);
    button->mSetIconSize(iconSize);
    button->mSetIconColor(QColor(color));
    group->addButton(button, -1);
}

void InitPenImg(PushButton_Color *button, QSize const &size, QSize const &iconSize, QString const &image,
                QButtonGroup *group)
{
    button->setFixedSize(size);
    button->mSetIconSize(iconSize);
    button->setPixmap(QPixmap(image));
    group->addButton(button, -1);
}

void InitCheckButton(CheckStatusButton *button, QString const &image, int imageSize, QFont const &font,
                     QString const &text, QSize const &size, int radius)
{
    button->setButtonType(ButtonShowType(2));
    button->setNormalImage(image, imageSize, imageSize);
    button->setText(text);
    button->setEnableCheck(true);
    button->setHoverBgColor(QColor(KindCheckedBackground));
    button->setCheckBgColor(QColor(KindCheckedBackground));
    button->setCheckBorderColor(QColor(KindCheckedBorder));
    button->setNormalColor(Qt::transparent, 0);
    button->setFixedSize(size);
    button->setTxtFont(font);
    // Text has the same colour checked or not, so a checked kind stands out by its background and
    // border alone.
    button->setCheckTextColor(QColor(KindTextColor));
    button->setNormalTextColor(QColor(KindTextColor));
    button->setNormalPadding(g(3));
    button->setBorderRadius(radius);
    button->setChecked(false);
}

// The number a button's object name ends with ("pushButton_size3" gives 3).
int trailingDigit(QObject const *button)
{
    // Only the last character is read, so this works for numbers up to 9. A name that ends in a
    // letter gives 0, as an empty one does, and callers can treat 0 as no size.
    const QString name = button->objectName();
    return name.isEmpty() ? 0 : name.right(1).toInt();
}

} // namespace

PenSettingDialog::PenSettingDialog(QWidget *parent, PenStyleWriter writer)
    : BaseDialog(parent, true, QString())
    , ui(new Ui_PenSettingDialog)
    , m_writer(std::move(writer))
{
    // This must come first: it creates every widget the ui pointers refer to, and nothing below
    // works without them.
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    m_isFixed = false;
    ui->frame_title->setFixedHeight(g(TitleHeight));
    // The same scaled height as the title frame above; change both together.
    m_dragBandHeight = g(TitleHeight);
    setResizeable(false);
    setSizeGripEnabled(false);
    m_backgroundColor = Qt::white;
    m_borderColor = Qt::gray;
    // initUI has to precede initData, which reads colours, widths and pixmaps back from the
    // buttons that initUI sets up.
    initUI();
    initData();
    connect(this, &BaseDialog::signal_afterMove, this, &PenSettingDialog::onAfterMove);

    // Swatches and tiles share one class, so the object name decides the slot: "color" for the
    // smart pen, "wl" for textures, "tu" for patterns. A button whose name holds none of these
    // gets no connection, so renaming one in the form can silence it.
    for (PushButton_Color *button : findChildren<PushButton_Color *>()) {
        const QString name = button->objectName();
        if (name.contains(QLatin1String("color")))
            connect(button, &QPushButton::clicked, this, &PenSettingDialog::slot_onColorSelected);
        else if (name.contains(QLatin1String("wl")))
            connect(button, &QPushButton::clicked, this, &PenSettingDialog::slot_onWenLiSelected);
        else if (name.contains(QLatin1String("tu")))
            connect(button, &QPushButton::clicked, this, &PenSettingDialog::slot_onTuAnSelected);
    }
    for (PushButton_Circle *button : findChildren<PushButton_Circle *>())
        connect(button, &QPushButton::clicked, this, &PenSettingDialog::slot_onPenSizeSelected);
}

PenSettingDialog::~PenSettingDialog()
{
    // The form object is no QObject and has no parent, so it is deleted by hand. Its widgets are
    // children of the dialog and go with it.
    delete ui;
}

void PenSettingDialog::initUI()
{
    const SizeControl *sizes = SizeControl::getInstance();
    setFixedSize(g(DialogWidth, SmartPenHeight));
    const int m = sizes->Margin10();
    ui->verticalLayout_5->setContentsMargins(m, 0, m, m);
    ui->verticalLayout_5->setSpacing(m);
    ui->horizontalLayout_4->setContentsMargins(m, 0, m, 0);

    ui->frame_title->setFont(sizes->font14);
    ui->pushButton_fix->setIconSize(g(26, 26));

    // Ties each kind button to its label, picture and slot, so that one loop can set up all three.
    // The labels are set here because the form blanks the text of its push buttons.
    const struct
    {
        CheckStatusButton *button;
        const char *text;
        QString image;
        void (PenSettingDialog::*slot)();
    } kinds[] = {
        {ui->pushButton_zhinengbi, "智能笔", DialogPictures::smartPen(), &PenSettingDialog::slots_onSmartPenClick},
        {ui->pushButton_tuanbi, "图案笔", DialogPictures::patternPen(), &PenSettingDialog::slots_onTuAnPenClick},
        {ui->pushButton_wenlibi, "纹理笔", DialogPictures::texturePen(), &PenSettingDialog::slots_onWenLiPenClick},
    };
    for (auto const &kind : kinds) {
        InitCheckButton(kind.button, kind.image, g(40), sizes->font14, tr(kind.text), g(96, 72), g(10));
        connect(kind.button, &QPushButton::clicked, this, kind.slot);
    }

    // A QButtonGroup is exclusive by default. Separate groups let each page keep its own checked
    // tile, and the size row its own, while the user moves between pen kinds.
    auto *colourGroup = new QButtonGroup(this);
    auto *patternGroup = new QButtonGroup(this);
    auto *textureGroup = new QButtonGroup(this);
    auto *sizeGroup = new QButtonGroup(this);
    const QSize tile = g(TileSize, TileSize);
    const QSize icon = g(TileIconSize, TileIconSize);
    // The loops run over the form's buttons, not over the data, so the table and both picture
    // lists must be at least as long as the button lists: 27 colours, 8 patterns and 8 textures.
    for (int i = 0; i < ui->colorButtons.size(); ++i)
        InitPenColor(ui->colorButtons[i], tile, icon, QLatin1String(Swatches[i]), colourGroup);
    const QStringList patterns = DialogPictures::patterns();
    for (int i = 0; i < ui->patternButtons.size(); ++i)
        InitPenImg(ui->patternButtons[i], tile, icon, patterns[i], patternGroup);
    const QStringList textures = DialogPictures::textures();
    for (int i = 0; i < ui->textureButtons.size(); ++i)
        InitPenImg(ui->textureButtons[i], tile, icon, textures[i], textureGroup);

    for (int i = 0; i < ui->sizeButtons.size(); ++i) {
        PushButton_Circle *button = ui->sizeButtons[i];
        button->setFixedSize(tile);
        button->mSetRoundSize(g(PenSizes[i].dot, PenSizes[i].dot));
        // The button carries the scaled width, which the smart and texture pens later read with
        // value(). The pattern pen skips this and takes its stamp from PenSizes.
        button->mSetValue(g(PenSizes[i].width));
        sizeGroup->addButton(button);
    }

    for (QFrame *line : {ui->line_3, ui->line, ui->line_2}) {
        QPalette palette = line->palette();
        palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(QColor(SeparatorColor)));
        line->setPalette(palette);
    }
}

void PenSettingDialog::initData()
{
    // These names must match the ones given in setupUi, since the pointers are used directly
    // below.
    PushButton_Color *defaultSwatch = findChild<PushButton_Color *>(QStringLiteral("pushButton_color14"));
    PushButton_Circle *defaultSize = findChild<PushButton_Circle *>(QStringLiteral("pushButton_size2"));
    PushButton_Color *defaultPattern = findChild<PushButton_Color *>(QStringLiteral("pushButton_tu1"));
    PushButton_Color *defaultTexture = findChild<PushButton_Color *>(QStringLiteral("pushButton_wl1"));
    // Must agree with "pushButton_size2" above: the styles store this number, and fillPenSize uses
    // it to find the button to check.
    const int defaultNumber = 2;

    smartPenStyle.penKind = PenKind::Smart;
    smartPenStyle.color = defaultSwatch->iconColor();
    smartPenStyle.width = defaultSize->value();
    smartPenStyle.sizeNumber = defaultNumber;

    tuAnPenStyle.penKind = PenKind::Pattern;
    tuAnPenStyle.pixmap = defaultPattern->pixmap();
    // Size 2 gives PenSizes[1].stamp, 40, used as it stands; the other two kinds start with the
    // scaled form of width 5.
    tuAnPenStyle.width = PenSizes[defaultNumber - 1].stamp;
    tuAnPenStyle.sizeNumber = defaultNumber;

    wenLiPenStyle.penKind = PenKind::Texture;
    wenLiPenStyle.pixmap = defaultTexture->pixmap();
    wenLiPenStyle.width = defaultSize->value();
    wenLiPenStyle.sizeNumber = defaultNumber;

    defaultSwatch->setChecked(true);
    defaultSize->setChecked(true);
    defaultPattern->setChecked(true);
    defaultTexture->setChecked(true);
    ui->pushButton_zhinengbi->setChecked(true);
    // This already writes the smart style through selectKind. The writer is thus called before the
    // constructor returns, so whatever it writes to must exist by then.
    fillZhiNengBi();
    push(smartPenStyle);
}

void PenSettingDialog::fillZhiNengBi()
{
    selectKind(ColourPage, SmartPenHeight, smartPenStyle);
}

void PenSettingDialog::fillTuAnBi()
{
    selectKind(PatternPage, TileDialogHeight, tuAnPenStyle);
}

void PenSettingDialog::fillWenliBi()
{
    selectKind(TexturePage, TileDialogHeight, wenLiPenStyle);
}

// Common path for all three kinds. It writes the remembered style at once, so switching kind takes
// effect without a further click on a tile or size.
void PenSettingDialog::selectKind(int page, int designHeight, DrawPenStyle const &style)
{
    ui->stackedWidget->setCurrentIndex(page);
    setFixedSize(g(DialogWidth, designHeight));
    // The new height must be set first, because the anchor position is worked out from it. A
    // pinned dialog keeps its top left corner and only grows or shrinks.
    if (!m_isFixed)
        hangFromAnchor();
    push(style);
    // The kinds share one row of size buttons, so the row has to be set to the size this kind last
    // used.
    fillPenSize(style.sizeNumber);
}

void PenSettingDialog::hangFromAnchor()
{
    // Puts the bottom centre at initPos. With a width of 610 and a height of 410, the point (1000,
    // 900) gives the top left corner (695, 490); at height 315 the top moves to 585 and the bottom
    // edge stays. Before showInitStatus has run, initPos is (0, 0).
    move(int(initPos.x() - width() / 2.0), int(initPos.y() - height()));
}

void PenSettingDialog::slots_onSmartPenClick()
{
    fillZhiNengBi();
}

void PenSettingDialog::slots_onTuAnPenClick()
{
    fillTuAnBi();
}

void PenSettingDialog::slots_onWenLiPenClick()
{
    fillWenliBi();
}

void PenSettingDialog::fillPenSize(int number)
{
    const QString suffix = QString::number(number);
    for (PushButton_Circle *button : findChildren<PushButton_Circle *>()) {
        if (button->objectName().endsWith(suffix)) {
            // setChecked does not emit clicked, so this updates the row without running
            // slot_onPenSizeSelected and writing the style again.
            button->setChecked(true);
            return;
        }
    }
}

void PenSettingDialog::slot_onColorSelected()
{
    // sender() is null when the slot is called directly and not by a signal; there is then no
    // swatch to read, and the style stays as it was.
    auto *swatch = qobject_cast<PushButton_Color *>(sender());
    if (!swatch)
        return;
    qDebug() << "PenSettingDialog::slot_onColorSelected()" << swatch->objectName();
    smartPenStyle.color = swatch->iconColor();
    push(smartPenStyle);
}

void PenSettingDialog::slot_onTuAnSelected()
{
    auto *tile = qobject_cast<PushButton_Color *>(sender());
    if (!tile)
        return;
    qDebug() << "PenSettingDialog::slot_onTuAnSelected()" << tile->objectName();
    // Only the picture changes; width and size number keep what was last chosen for this kind.
    tuAnPenStyle.pixmap = tile->pixmap();
    push(tuAnPenStyle);
}

void PenSettingDialog::slot_onWenLiSelected()
{
    auto *tile = qobject_cast<PushButton_Color *>(sender());
    if (!tile)
        return;
    qDebug() << "PenSettingDialog::slot_onWenLiSelected()" << tile->objectName();
    wenLiPenStyle.pixmap = tile->pixmap();
    push(wenLiPenStyle);
}

void PenSettingDialog::slot_onPenSizeSelected()
{
    auto *button = qobject_cast<PushButton_Circle *>(sender());
    if (!button)
        return;
    qDebug() << "PenSettingDialog::slot_onPenSizeSelected()" << button->objectName();
    const int number = trailingDigit(button);
    // The checked kind button decides which style the size belongs to. If none is checked, the
    // click changes no style and writes nothing.
    if (ui->pushButton_tuanbi->IsCheck()) {
        // Keeps number - 1 inside the six entries of PenSizes, and drops the 0 that stands for an
        // unreadable name.
        if (number < 1 || number > 6)
            return;
        tuAnPenStyle.sizeNumber = number;
        tuAnPenStyle.width = PenSizes[number - 1].stamp;
        qDebug() << tuAnPenStyle.width;
        push(tuAnPenStyle);
    } else if (ui->pushButton_zhinengbi->IsCheck()) {
        smartPenStyle.width = button->value();
        smartPenStyle.sizeNumber = number;
        push(smartPenStyle);
    } else if (ui->pushButton_wenlibi->IsCheck()) {
        wenLiPenStyle.width = button->value();
        wenLiPenStyle.sizeNumber = number;
        push(wenLiPenStyle);
    }
}

void PenSettingDialog::showInitStatus(QPointF const &point)
{
    m_isFixed = false;
    // The point is stored, not just used, because a later change of pen kind alters the height and
    // has to hang the dialog from it again.
    initPos = point;
    ui->pushButton_fix->setIcon(QIcon(DialogPictures::pin()));
    hangFromAnchor();
    show();
}

void PenSettingDialog::pin()
{
    m_isFixed = true;
    ui->pushButton_fix->setIcon(QIcon(DialogPictures::close()));
}

void PenSettingDialog::onAfterMove(bool hasMove)
{
    // A press that ends without movement must not pin the dialog, and one already pinned needs no
    // second call.
    if (hasMove && !m_isFixed)
        pin();
}

void PenSettingDialog::on_pushButton_fix_clicked()
{
    // The button has two roles: the first click pins and swaps the icon to the close picture, the
    // next one hides. Hiding leaves m_isFixed true until showInitStatus clears it.
    if (m_isFixed)
        hide();
    else
        pin();
}

void PenSettingDialog::push(DrawPenStyle const &style)
{
    // An empty std::function throws when called, so a dialog built without a writer just keeps its
    // styles to itself.
    if (m_writer)
        m_writer(style);
}
