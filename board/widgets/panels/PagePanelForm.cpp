/*
 * Builds the widget tree of the page panel as form, container, layout and list, owned through
 * their Qt parents, so deleting the form deletes them too.
 */
#include "widgets/panels/PagePanelForm.h"

#include "widgets/kit/ThumbnailList.h"

#include <QCoreApplication>
#include <QVBoxLayout>

void Ui_PagePanel::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("PagePanel"));
    // No layout of the form holds this container, so it does not follow the form's size by itself.
    verticalLayoutWidget_10 = new QWidget(form);
    verticalLayoutWidget_10->setObjectName(QStringLiteral("verticalLayoutWidget_10"));
    verticalLayout = new QVBoxLayout(verticalLayoutWidget_10);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(5);
    verticalLayout->setContentsMargins(10, 10, 10, 10);
    listWidget = new ThumbnailList(verticalLayoutWidget_10);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setStyleSheet(QStringLiteral("QListWidget{\nborder: none;\nbackground: transparent;\n}"));
    verticalLayout->addWidget(listWidget);
    retranslateUi(form);
}

void Ui_PagePanel::retranslateUi(QWidget *form)
{
    form->setWindowTitle(QCoreApplication::translate("PagePanel", "Form"));
}
