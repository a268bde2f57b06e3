#pragma once

#include "widgets/kit/PushButton_6.h"
#include "widgets/panels/PagePanelThumbnail.h"

#include <memory>

// A page of the board's page panel. Its thumbnail is kept compressed; the
// picture it shows is decoded from it when the button is painted and let go
// again when the panel asks (the button no longer in sight).
class PagePanelButton : public PushButton_6
{
    Q_OBJECT
public:
    PagePanelButton(int pageNumber, std::shared_ptr<PagePanelThumbnailBudget> budget);
    ~PagePanelButton() override;

    // Shows the picture (null: none) and keeps it compressed, when the
    // panel's budget has room.
    void setThumbnail(QPixmap const &picture);
    // Lets go of the decoded picture; the kept one shows again at the next
    // paint.
    void releasePicture();
    bool showsPicture() const { return !m_thumbnail.isNull(); }

signals:
    // The kept picture was decoded again for a paint.
    void pictureDecoded();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void forgetKept();

    PagePanelThumbnail m_kept;
    std::shared_ptr<PagePanelThumbnailBudget> m_budget;
};
