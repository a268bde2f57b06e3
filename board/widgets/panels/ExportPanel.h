#pragma once

#include "widgets/kit/BasePopupWidget.h"

#include <QDateTime>

#include <functional>

class PushButton_MenuItem;

// The export pop-up beside the main menu: all pages as pictures, a copy of the
// open courseware file (only for a board opened with one) and all pages as one
// PDF. Each entry asks for a target with a save dialog that proposes a
// time-stamped name, and emits the chosen path; the exports themselves belong
// to the board window.
class ExportPanel : public BasePopupWidget
{
    Q_OBJECT
public:
    // The time the proposed names are stamped with.
    using Clock = std::function<QDateTime()>;

    explicit ExportPanel(QWidget *parent = nullptr);

    // Builds the entries; called once after construction.
    void updateUI();
    // With a courseware file three entries, without it two.
    void switchUser(bool isUser);
    void setClock(Clock clock) { m_clock = std::move(clock); }

    PushButton_MenuItem *btnSaveImages = nullptr;
    PushButton_MenuItem *btnExportCourseware = nullptr;
    PushButton_MenuItem *btnExportPdf = nullptr;

signals:
    void sigExportImage(QString path);
    void sigExportBralenFile(QString path);
    void sigExportPpt(QString path);
    void signalLostFocus();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void exportImages();
    void exportCourseware();
    void exportPdf();
    // "白板_" and the stamp of now.
    QString proposedName() const;
    // The modal save dialog's choice; empty when cancelled.
    QString askForTarget(QString const &caption, QString const &proposed, QString const &filter) const;
    // A file target: the chosen path with the suffix added unless it holds it
    // already. When the suffix made another name and a file of that name
    // exists, which the dialog never asked about, the teacher is asked first;
    // empty when cancelled or the answer is no.
    QString askForFile(QString const &caption, QString const &suffix, QString const &filter) const;

    Clock m_clock = &QDateTime::currentDateTime;
};
