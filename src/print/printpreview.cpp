#include "printpreview.h"

#include "pageprinter.h"
#include "pictureitem.h"
#include "printpage.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>

TPrintPreview::TPrintPreview(QWidget *owner)
    : QObject(owner)
{
    // A window of its own, owned by the graph, so that it closes and dies with it.
    m_window = new QMainWindow(owner);
    m_window->setObjectName(QStringLiteral("PreviewWindow"));
    m_layout = TPageLayout(m_window->logicalDpiX());

    m_page = new TPrintPage(m_layout.M(), m_layout.UsableWidth);
    m_select = new TSelectFrame(m_page);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_page);
    m_window->setCentralWidget(scroll);
    buildMenu();

    // The whole page fits where the screen allows; on a smaller screen it scrolls.
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(m_page->size());
    const int menuHeight = m_window->menuBar()->sizeHint().height();
    m_window->resize(qMin(m_page->width(), available.width()), qMin(m_page->height() + menuHeight, available.height()));
    SetCaption(QString());
    m_window->installEventFilter(this);

    PrintDialog = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, m_window);
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                          | QAbstractPrintDialog::PrintShowPageSize);
        dialog.setMinMax(1, 1);
        return dialog.exec() == QDialog::Accepted;
    };
    ReportPrintFailure = [this](const QString &message) {
        QMessageBox::warning(m_window, m_window->windowTitle(), message);
    };
}

TPrintPreview::~TPrintPreview()
{
    // Without an owner nobody else deletes the window. It no longer reports to the
    // preview, which is half gone by now.
    if (m_window) {
        m_window->removeEventFilter(this);
        delete m_window;
    }
}

void TPrintPreview::buildMenu()
{
    QMenuBar *bar = m_window->menuBar();
    auto addItem = [this](QMenu *menu, const char *name, const QString &caption, QKeySequence key,
                          void (TPrintPreview::*handler)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, handler);
    };

    QMenu *file = bar->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    addItem(file, "BT_Print", tr("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P), &TPrintPreview::BT_PrintClick);
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    addItem(file, "BT_Cancel", tr("&Cancel"), QKeySequence(Qt::CTRL | Qt::Key_C), &TPrintPreview::BT_CancelClick);
    addItem(file, "BT_CancelAll", tr("Cancel &All"), QKeySequence(Qt::CTRL | Qt::Key_A), &TPrintPreview::BT_CancelAllClick);
    file->addSeparator()->setObjectName(QStringLiteral("N2"));
    addItem(file, "Close1", tr("Close"), QKeySequence(Qt::CTRL | Qt::Key_F4), &TPrintPreview::CloseClick);

    QMenu *setup = bar->addMenu(tr("&Setup"));
    setup->setObjectName(QStringLiteral("SetupMenu"));
    addItem(setup, "BT_Printersetup", tr("Printer setup"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S),
            &TPrintPreview::BT_PrintersetupClick);
}

QWidget *TPrintPreview::PreviewWindow() const
{
    return m_window;
}

void TPrintPreview::SetCaption(const QString &caption)
{
    m_caption = caption;
    m_window->setWindowTitle(caption.isEmpty() ? tr("Print Preview") : tr("Print Preview of %1").arg(caption));
}

QList<TPictureItem *> TPrintPreview::Pictures() const
{
    return m_page->Pictures();
}

TPictureItem *TPrintPreview::LastImage() const
{
    return m_lastImage;
}

TPictureItem *TPrintPreview::SelectedImage() const
{
    return m_selectedImage;
}

QWidget *TPrintPreview::Select() const
{
    return m_select;
}

void TPrintPreview::AddPicture(const QImage &bitmap)
{
    // The gaps divide by the picture's size, and an empty picture could not be grabbed.
    if (bitmap.isNull() || bitmap.width() < 1 || bitmap.height() < 1)
        return;
    m_layout.ComputeGaps(bitmap.width(), bitmap.height());
    auto *picture = new TPictureItem(bitmap, m_page);
    m_lastImage = picture;
    QRect place(QPoint(0, 0), bitmap.size());
    m_layout.PlaceImage(place);
    picture->setGeometry(place);
    connect(picture, &TPictureItem::mouseDown, this, &TPrintPreview::ImageMouseDown);
    connect(picture, &TPictureItem::mouseMove, this, &TPrintPreview::ImageMouseMove);
    connect(picture, &TPictureItem::mouseUp, this, &TPrintPreview::ImageMouseUp);
    picture->show();
    picture->raise();
    m_window->showMinimized();
}

void TPrintPreview::ImageMouseDown(TPictureItem *picture, Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos)
{
    m_selectedImage = picture;
    picture->raise();
    m_select->show();
    m_select->raise();
    if (button != Qt::LeftButton) {
        m_mouseMode = TMouseMode::None;
    } else if (picture->Handle() != TResizeHandle::None) {
        m_mouseMode = TMouseMode::Resize;
    } else {
        m_mouseMode = TMouseMode::Move;
        m_grabX = pos.x();
        m_grabY = pos.y();
    }
    WindowPaint();
}

void TPrintPreview::ImageMouseMove(TPictureItem *picture, Qt::KeyboardModifiers, QPoint pos)
{
    switch (m_mouseMode) {
    case TMouseMode::Move:
        picture->move(picture->pos() + QPoint(pos.x() - m_grabX, pos.y() - m_grabY));
        m_layout.PictureMoved(picture->geometry());
        WindowPaint();
        break;
    case TMouseMode::Resize:
        picture->resize(resizedBy(picture->Handle(), picture->size(), pos));
        WindowPaint();
        break;
    case TMouseMode::None: picture->SetHandle(handleAt(picture->size(), pos)); break;
    }
}

void TPrintPreview::ImageMouseUp(TPictureItem *, Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    m_mouseMode = TMouseMode::None;
}

void TPrintPreview::WindowPaint()
{
    if (m_inPaint)
        return;
    m_inPaint = true;
    if (m_selectedImage) {
        m_select->setGeometry(m_selectedImage->geometry().adjusted(-1, -1, 1, 1));
        m_select->raise();
    }
    m_inPaint = false;
}

void TPrintPreview::WindowKeyDown(int key)
{
    if (key != Qt::Key_Delete || !m_selectedImage)
        return;
    m_select->hide();
    // The layout cursor stays where it is; the next picture goes where it would have gone.
    delete m_selectedImage.data();
    m_mouseMode = TMouseMode::None;
    WindowPaint();
}

bool TPrintPreview::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses that no child of the window wants arrive at the window itself.
    if (event->type() == QEvent::KeyPress && watched == m_window) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (keyEvent->key() == Qt::Key_Delete) {
            WindowKeyDown(keyEvent->key());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TPrintPreview::BT_CancelClick()
{
    // Only the last picture added can be taken back, and only once.
    if (!m_lastImage || m_lastImage->parent() != m_page)
        return;
    if (m_lastImage == m_selectedImage) {
        m_select->hide();
        m_selectedImage = nullptr;
    }
    m_layout.PictureTakenBack(m_lastImage->geometry());
    delete m_lastImage.data();
    m_mouseMode = TMouseMode::None;
}

void TPrintPreview::BT_CancelAllClick()
{
    m_select->hide();
    const QList<TPictureItem *> pictures = Pictures();
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it)
        delete *it;
    m_selectedImage = nullptr;
    m_lastImage = nullptr;
    m_mouseMode = TMouseMode::None;
    // The gaps stay as they are until the next picture brings its own size.
    m_layout.Restart();
}

QPrinter &TPrintPreview::Printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        presetPagePrinter(*m_printer);
    }
    return *m_printer;
}

bool TPrintPreview::showPrintDialog()
{
    return PrintDialog && PrintDialog(Printer());
}

bool TPrintPreview::printTo(QPrinter &printer) const
{
    return printPage(printer, *m_page);
}

void TPrintPreview::BT_PrintClick()
{
    // The frame marks the selection on screen only.
    m_select->hide();
    if (!showPrintDialog())
        return;
    if (!printTo(Printer())) {
        // The pictures stay, so the user can choose another printer and try again.
        if (ReportPrintFailure)
            ReportPrintFailure(tr("Siden kunne ikke udskrives."));
        return;
    }
    BT_CancelAllClick();
}

void TPrintPreview::BT_PrintersetupClick()
{
    showPrintDialog();
    // The pictures are laid out afresh from the top-left corner, the front-most one first,
    // with the gaps of its size.
    const QList<TPictureItem *> pictures = Pictures();
    if (!pictures.isEmpty())
        m_layout.ComputeGaps(pictures.last()->width(), pictures.last()->height());
    m_layout.Restart();
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) {
        QRect place = (*it)->geometry();
        m_layout.PlaceImage(place);
        (*it)->move(place.topLeft());
    }
    WindowPaint();
}

void TPrintPreview::CloseClick()
{
    // The window keeps its pictures; the next picture shows it again.
    m_window->hide();
}
