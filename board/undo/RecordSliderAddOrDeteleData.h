#pragma once

#include "undo/BaseRecord.h"

class PPTEditSliderData;

// A courseware page added (100) or removed (101). The page id is the page's
// own; the item id stays empty. The record does not delete its page: the
// record manager frees a page that only the record still holds.
class RecordSliderAddOrDeteleData : public BaseRecord
{
    Q_OBJECT
public:
    explicit RecordSliderAddOrDeteleData(int type);

    PPTEditSliderData *getSliderData() const { return m_page; }
    void setSliderData(PPTEditSliderData *page) { m_page = page; }
    // Place of the page added or removed.
    int getIndex() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    // Page shown before an addition, or after a removal.
    int getPreIndex() const { return m_preIndex; }
    void setPreIndex(int index) { m_preIndex = index; }

private:
    PPTEditSliderData *m_page = nullptr;
    int m_index = 0;
    int m_preIndex = 0;
};
