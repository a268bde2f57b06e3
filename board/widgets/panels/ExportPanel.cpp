/*
 * Lets the teacher choose an export and a place for it, then hands the path on by signal. updateUI
 * ties each entry to one private method, and switchUser later shows or hides the courseware entry.
 * A click first reports lost focus, then runs its method, which gets a path from a save dialog and
 * emits it. An empty path means the teacher backed out, and nothing is emitted.
 */
#include "widgets/panels/ExportPanel.h"

#include "canvas/SizeControl.h"
#include "widgets/kit/KitStyle.h"
#include "widgets/kit/PushButton_MenuItem.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

// These are design units that getNewSize scales. The heights come from entries of 56 and margins
// of 10 above and below: 3 * 56 + 20 = 188 and 2 * 56 + 20 = 132. A new entry height or margin
// must change both.
constexpr int PanelWidth = 220;
constexpr int HeightWithCourseware = 188;
constexpr int HeightWithoutCourseware = 132;

} // namespace

ExportPanel::ExportPanel(QWidget *parent)
    : BasePopupWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::NoDropShadowWindowHint);
    // A focus-out event reaches only a widget that had the focus, so the panel must be able to
    // take it for focusOutEvent to report its loss.
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
}

void ExportPanel::updateUI()
{
    const SizeControl *sizes = SizeControl::getInstance();
    setBroderRadius(sizes->getNewSize(4));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(sizes->getNewSize(11), sizes->getNewSize(10), sizes->getNewSize(11),
                               sizes->getNewSize(10));
    layout->setSpacing(0);
    setFixedSize(sizes->getNewSize(PanelWidth, HeightWithoutCourseware));

    auto makeEntry = [&](QString const &text, void (ExportPanel::*action)()) {
        auto *entry = new PushButton_MenuItem(this);
        entry->setFixedSize(sizes->getNewSize(198, 56));
        entry->mSetFont(sizes->font18);
        entry->mSetHoverColor(KitStyle::hoverGrey());
        entry->mSetText(text);
        // The action is captured by value because the click comes long after makeEntry has
        // returned. The signal goes out first, so a listener can put the pop-up away before the
        // modal dialog blocks.
        connect(entry, &QPushButton::clicked, this, [this, action] {
            emit signalLostFocus();
            (this->*action)();
        });
        layout->addWidget(entry);
        return entry;
    };
    btnSaveImages = makeEntry(tr("保存为图片（含板书）"), &ExportPanel::exportImages);
    btnExportCourseware = makeEntry(tr("导出课件"), &ExportPanel::exportCourseware);
    btnExportPdf = makeEntry(tr("导出PDF"), &ExportPanel::exportPdf);
    btnExportCourseware->hide();
}

void ExportPanel::switchUser(bool isUser)
{
    // Before updateUI has run there is no entry to show; the call does nothing and is not
    // remembered.
    if (!btnExportCourseware)
        return;
    btnExportCourseware->setVisible(isUser);
    setFixedSize(
        SizeControl::getInstance()->getNewSize(PanelWidth, isUser ? HeightWithCourseware : HeightWithoutCourseware));
}

void ExportPanel::focusOutEvent(QFocusEvent *event)
{
    BasePopupWidget::focusOutEvent(event);
    emit signalLostFocus();
}

QString ExportPanel::proposedName() const
{
    // The stamp has twelve digits with the largest unit first, so names sort by time. The clock
    // must be callable: an empty std::function throws here.
    return tr("白板_") + m_clock().toString(QStringLiteral("yyMMddhhmmss"));
}

void ExportPanel::exportImages()
{
    const QString path = askForTarget(QStringLiteral("选择导出文件夹"), proposedName(), tr("图片组(jpg)"));
    if (!path.isEmpty())
        emit sigExportImage(path);
}

void ExportPanel::exportCourseware()
{
    const QString path = askForFile(tr("导出课件"), QStringLiteral(".oxlf"), tr("岚川课件(*.oxlf)"));
    if (!path.isEmpty())
        emit sigExportBralenFile(path);
}

void ExportPanel::exportPdf()
{
    const QString path = askForFile(tr("导出PDF文件"), QStringLiteral(".pdf"), tr("PDF(*.pdf)"));
    if (!path.isEmpty())
        emit sigExportPpt(path);
}

QString ExportPanel::askForFile(QString const &caption, QString const &suffix, QString const &filter) const
{
    const QString chosen = askForTarget(caption, proposedName() + suffix, filter);
    if (chosen.isEmpty() || chosen.contains(suffix))
        return chosen;
    const QString path = chosen + suffix;
    if (!QFileInfo::exists(path))
        return path;
    const QString question = tr("“%1”已存在。要替换它吗？").arg(QFileInfo(path).fileName());
    // No is the default button, and any answer but Yes gives an empty path, which the callers
    // treat like a cancelled dialog.
    if (QMessageBox::question(nullptr, caption, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
        QMessageBox::Yes)
        return QString();
    return path;
}

QString ExportPanel::askForTarget(QString const &caption, QString const &proposed, QString const &filter) const
{
    QFileDialog dialog(nullptr, caption, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}
