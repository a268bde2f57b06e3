#pragma once

#include "AbstractCommonModelItem.h"
#include "CommonModel.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <algorithm>

// The rows of a manager's list model, all of type Row (with checked(),
// setChecked() and id()): selection marks and removals. Every change of a mark
// is followed by set() on the model, which is how the views learn of it. An
// index outside the list, or a row that has left it, changes nothing. Rows
// that leave the list are deleted through the event loop (the manager owns
// them, the model does not).
template <typename Row> class ListRows
{
public:
    using Ref = QPointer<Row>;

    explicit ListRows(CommonModel *model)
        : m_model(model)
    {
    }

    Row *at(int index) const { return static_cast<Row *>(m_model->get(index)); }
    int count() const { return m_model->count(); }
    // The row's current index, -1 once it has left the list.
    int indexOf(const Ref &row) const { return row ? m_model->indexOf(row.data()) : -1; }

    QList<Ref> checked() const
    {
        QList<Ref> rows;
        for (int i = 0; i < count(); ++i) {
            if (at(i)->checked())
                rows.append(at(i));
        }
        return rows;
    }

    static QStringList idsOf(const QList<Ref> &rows)
    {
        QStringList ids;
        for (const Ref &row : rows)
            ids.append(row->id());
        return ids;
    }

    void refresh(Row *row) { m_model->set(m_model->indexOf(row), row); }

    // Unchecks every checked row, then checks this one (also when it was).
    void checkOnly(int index)
    {
        Row *chosen = at(index);
        if (!chosen)
            return;
        for (const Ref &row : checked()) {
            row->setChecked(false);
            refresh(row);
        }
        chosen->setChecked(true);
        refresh(chosen);
    }

    void toggle(int index)
    {
        if (Row *row = at(index)) {
            row->setChecked(!row->checked());
            refresh(row);
        }
    }

    // All checked become none, anything else all.
    void checkAllOrNone() { setAll(checked().size() != count()); }

    void setAll(bool checked)
    {
        for (int i = 0; i < count(); ++i) {
            at(i)->setChecked(checked);
            m_model->set(i, at(i));
        }
    }

    void takeOut(const Ref &row)
    {
        const int index = indexOf(row);
        if (index < 0)
            return;
        row->deleteLater();
        m_model->remove(index, 1);
    }

    // From the last row to the first.
    void takeOut(const QList<Ref> &rows)
    {
        QList<Ref> present;
        for (const Ref &row : rows) {
            if (indexOf(row) >= 0)
                present.append(row);
        }
        std::sort(present.begin(), present.end(),
                  [this](const Ref &a, const Ref &b) { return indexOf(a) > indexOf(b); });
        for (const Ref &row : present)
            takeOut(row);
    }

    void clear()
    {
        for (AbstractCommonModelItem *row : m_model->items())
            row->deleteLater();
        m_model->clear();
    }

private:
    CommonModel *m_model;
};
