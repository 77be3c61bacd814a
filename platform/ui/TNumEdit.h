#pragma once
// The numeric edit: a one-line edit for numbers with a fixed number of decimals. Focused it shows
// the plain number and filters the keys (NumEditKeys.h); unfocused it paints the number itself,
// with thousands separators when asked. Leaving it checks the range; on failure the focus stays
// and the exit signal does not come.
#include "platform/common/Namespace.h"

#include <QLineEdit>

KW_NS_BEGIN
namespace ui {

class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double Value READ value WRITE setValue)
    Q_PROPERTY(int Decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(bool ShowSeparator READ showSeparator WRITE setShowSeparator)
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    double value() const;
    void setValue(double value);
    int decimals() const { return decimals_; }
    void setDecimals(int decimals);
    double minValue() const { return minValue_; }
    void setMinValue(double v) { minValue_ = v; }
    double maxValue() const { return maxValue_; }
    void setMaxValue(double v) { maxValue_ = v; }
    bool showSeparator() const { return showSeparator_; }
    void setShowSeparator(bool on);

    // The text painted while the control has no focus.
    QString displayText() const;
    bool checkRange();

signals:
    void outOfRange();
    void entered();
    void exited();
    void beeped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void beep();
    int decimals_ = 2;
    double minValue_ = 0;
    double maxValue_ = 0;
    bool showSeparator_ = true;
};

} // namespace ui
KW_NS_END
