#pragma once
// The forms' layout scheme: a child either keeps its own left/top/width/height, or is aligned to
// an edge of its container (top, bottom, left, right) or fills what is left (client). Aligned
// children take their places in design order, like docked panels.
#include "platform/common/Namespace.h"

#include <QLayout>

#include <vector>

KW_NS_BEGIN
namespace ui {

enum class Align { None, Top, Bottom, Left, Right, Client };

class AlignLayout : public QLayout {
    Q_OBJECT
public:
    explicit AlignLayout(QWidget* container);
    ~AlignLayout() override;

    void addAligned(QWidget* widget, Align align);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override { return {0, 0}; }
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        Align align;
    };
    std::vector<Entry> items_;
};

// The container's align layout, made on first use.
AlignLayout* alignLayoutOf(QWidget* container);

} // namespace ui
KW_NS_END
