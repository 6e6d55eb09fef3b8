#pragma once

#include "pagelayout.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QImage;
class QMainWindow;
class QPrinter;
class TPictureItem;
class TPrintPage;
class TSelectFrame;

// The print preview: a one-page A4 landscape layout on which the graph collects pictures
// of itself. Each picture is placed next to those already there; in the preview window the
// user moves, resizes and deletes pictures, takes back the last one, clears the page and
// prints it. Printing clears the page.
class TPrintPreview : public QObject
{
    Q_OBJECT
public:
    enum class TMouseMode { None, Move, Resize };

    // `owner` (the graph) owns the preview and its window, so both live as long as it.
    explicit TPrintPreview(QWidget *owner);
    ~TPrintPreview() override;

    // Puts a copy of `bitmap` on the page at the next free place and shows the window
    // minimised, also when it was open. An empty bitmap adds nothing.
    void AddPicture(const QImage &bitmap);

    // The preview's window, hidden until the first picture arrives.
    QWidget *PreviewWindow() const;

    // The preview's own caption; the window is "Print Preview of <caption>", or
    // "Print Preview" while it is empty.
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);

    // Asks the user for the printer and its settings; true when accepted, in which case the
    // choices are left in the printer. The default is Qt's modal print dialog; tests
    // replace it.
    std::function<bool(QPrinter &)> PrintDialog;
    // Tells the user that printing failed; the default is a warning box.
    std::function<void(const QString &)> ReportPrintFailure;

    // The printer kept from one print to the next, with the user's choices. It is made
    // when first needed (print, printer setup): loading the printer support and asking
    // for a print server take time that a start-up should not wait for.
    QPrinter &Printer();
    // Prints the page as shown onto `printer`; false when the printer cannot start.
    bool printTo(QPrinter &printer) const;

    TPrintPage *Page() const { return m_page; }
    QList<TPictureItem *> Pictures() const; // back to front
    TPictureItem *LastImage() const;
    TPictureItem *SelectedImage() const;
    QWidget *Select() const;
    TMouseMode MouseMode() const { return m_mouseMode; }
    const TPageLayout &Layout() const { return m_layout; }

public slots:
    void BT_PrintClick();
    void BT_CancelClick();
    void BT_CancelAllClick();
    void BT_PrintersetupClick();
    void CloseClick();

    void ImageMouseDown(TPictureItem *picture, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void ImageMouseMove(TPictureItem *picture, Qt::KeyboardModifiers shift, QPoint pos);
    void ImageMouseUp(TPictureItem *picture, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void WindowPaint();
    void WindowKeyDown(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    bool showPrintDialog();

    QPointer<QMainWindow> m_window;
    TPrintPage *m_page = nullptr;
    TSelectFrame *m_select = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QString m_caption;

    TMouseMode m_mouseMode = TMouseMode::None;
    int m_grabX = 0;
    int m_grabY = 0;
    bool m_inPaint = false;
    TPageLayout m_layout;
    QPointer<TPictureItem> m_lastImage;
    QPointer<TPictureItem> m_selectedImage;
};
