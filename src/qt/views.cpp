#include "views.h"

#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "model/edits.h"
#include "model/scores.h"
#include "pairing_explain_dialogs.h"
#include "qt_fonts.h"
#include "qt_text.h"
#include "shell/status_view_model.h"
#include "shell/walllist_view_model.h"

namespace talvoren {

namespace {

/// Measures Windows-1252 text with a QFontMetrics.
class QtMeasure : public TextMeasure {
 public:
  explicit QtMeasure(const QFontMetrics& fm) : m_fm(fm) {}
  int width(std::string_view text) const override { return m_fm.horizontalAdvance(toQt(text)); }
  int height() const override { return m_fm.height(); }

 private:
  const QFontMetrics& m_fm;
};

void drawAt(QPainter& p, const QFontMetrics& fm, int x, int y, const QString& text) {
  p.drawText(x, y + fm.ascent(), text);
}

}  // namespace

DocumentView::DocumentView(MainFrame& frame, ViewKind kind, QWidget* parent)
    : QAbstractScrollArea(parent), m_frame(frame), m_kind(kind) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);  // the navigation keys come from the main window's shortcuts
}

void DocumentView::refresh() { viewport()->update(); }

void DocumentView::navigate(NavKey key) {
  m_scroller.navigate(key);
  syncBars();
  viewport()->update();
}

void DocumentView::recomputeScrollRange() {
  m_scroller.setRange(m_textWidth, m_textHeight, viewport()->width(), viewport()->height(), m_unitX, m_unitY);
  syncBars();
}

void DocumentView::syncBars() {
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  const QSignalBlocker bh(h), bv(v);
  h->setRange(0, m_scroller.rangeX);
  v->setRange(0, m_scroller.rangeY);
  v->setPageStep(m_unitY > 0 ? std::max(1, viewport()->height() / m_unitY) : 1);
  h->setPageStep(m_unitX > 0 ? std::max(1, viewport()->width() / m_unitX) : 1);
  h->setValue(m_scroller.posX);
  v->setValue(m_scroller.posY);
}

void DocumentView::scrollContentsBy(int, int) {
  m_scroller.scrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
  viewport()->update();
}

void DocumentView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  recomputeScrollRange();
}

void DocumentView::mousePressEvent(QMouseEvent*) { emit raiseRequested(); }

// Qt turns the second press within the double-click time into a double-click event; for the views every
// press counts (two quick clicks on a result step it twice).
void DocumentView::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void DocumentView::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  if (!m_frame.tournament()) return;
  p.setFont(fontFromLogfont(m_frame.fonts().screen));
  measureUnits(QFontMetrics(p.font()));
  const QPoint off = scrollOffset();
  p.translate(-off);
  paintContent(p, e->rect().translated(off));
  p.end();
  // The range follows the content just painted; syncBars keeps the bars quiet so this does not loop.
  recomputeScrollRange();
}

// ---------------------------------------------------------------- walllist

WalllistViewWidget::WalllistViewWidget(MainFrame& frame, QWidget* parent)
    : DocumentView(frame, ViewKind::Walllist, parent) {
  setWindowTitle(toQt(WalllistViewCaption));
}

void WalllistViewWidget::refresh() {
  m_w = m_h = -1;  // a new screen font takes effect at the next paint
  DocumentView::refresh();
}

void WalllistViewWidget::measureUnits(const QFontMetrics& fm) {
  if (m_w < 0 || m_h < 0) {
    m_w = std::max(1, fm.horizontalAdvance(QString::fromLatin1(WalllistMeasureText)) / 38);
    m_h = std::max(1, fm.height());
    m_unitX = m_w;
    m_unitY = m_h;
  }
}

void WalllistViewWidget::paintContent(QPainter& p, const QRect& r) {
  const Tournament& t = *m_frame.tournament();
  const QFontMetrics fm(p.font());
  measureUnits(fm);
  const std::vector<int> stops = walllistViewTabStops(t, m_w);
  const int first = std::max(0, r.top() / m_h);
  const int last = std::min(walllistViewLineCount(t) - 1, r.bottom() / m_h);
  int widest = 0;
  for (int line = first; line <= last; ++line) {
    const std::string row = walllistViewLine(t, line);
    int x = 0;
    std::size_t start = 0;
    while (start <= row.size()) {
      const std::size_t tab = row.find('\t', start);
      const std::string piece = row.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
      const QString q = toQt(piece);
      drawAt(p, fm, x, line * m_h, q);
      x += fm.horizontalAdvance(q);
      if (tab == std::string::npos) break;
      // A tab jumps to the first stop right of the pen; past the last stop it moves one character on.
      auto next = std::upper_bound(stops.begin(), stops.end(), x);
      x = next != stops.end() ? *next : x + m_w;
      start = tab + 1;
    }
    widest = std::max(widest, x);
  }
  m_textWidth = widest + m_w;
  m_textHeight = (t.playerCount() + 2) * m_h;
}

void WalllistViewWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::RightButton || !m_frame.tournament() || m_h <= 0) return;
  const int index = walllistPlayerAt(*m_frame.tournament(), e->position().toPoint().y(), m_h, m_scroller.posY);
  if (index >= 0) m_frame.openPlayerFromView(index);
}

// ---------------------------------------------------------------- pairing

PairingViewWidget::PairingViewWidget(MainFrame& frame, QWidget* parent)
    : DocumentView(frame, ViewKind::Pairing, parent) {
  m_unitX = 100;  // before the first paint
  m_unitY = 16;
}

void PairingViewWidget::measureUnits(const QFontMetrics& fm) {
  // The layout's line height is the font's height; the horizontal unit is fixed.
  m_unitX = 40;
  m_unitY = std::max(1, fm.height());
}

void PairingViewWidget::paintContent(QPainter& p, const QRect&) {
  const Tournament& t = *m_frame.tournament();
  const QFontMetrics fm(p.font());
  const QtMeasure measure(fm);
  m_layout = layoutPairingView(t, measure);
  setWindowTitle(toQt(m_layout->caption));
  if (parentWidget()) parentWidget()->setWindowTitle(windowTitle());
  const int h = m_layout->lineHeight;
  for (const PlacedText& pt : m_layout->texts) drawAt(p, fm, pt.x, pt.line * h, toQt(pt.text));
  m_textWidth = m_layout->textWidth;
  m_textHeight = m_layout->textHeight;
  m_unitX = 40;
  m_unitY = h;
}

void PairingViewWidget::mousePressEvent(QMouseEvent* e) {
  emit raiseRequested();
  Tournament* t = m_frame.tournament();
  if (!t || !m_layout) return;
  const QPoint pos = e->position().toPoint();
  const int docX = 40 * m_scroller.posX + pos.x();
  const int line = pos.y() / std::max(1, m_layout->lineHeight) + m_scroller.posY;
  const PairingHit hit = hitTestPairingView(*m_layout, docX, line);
  if (hit.pairing < 0) return;
  // The frame makes the edit and fires its change signal, from which every view repaints.
  if (hit.zone == PairingHitZone::LeftOfResult && e->button() == Qt::RightButton &&
      (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
    // With Shift or Ctrl the right click opens the pairing's menu: why this pairing, for either player, and the
    // pairing dialog the plain right click opens.
    pairingMenu(hit.pairing, e->globalPosition().toPoint());
  } else if (hit.zone == PairingHitZone::Result && (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)) {
    m_frame.stepResult(hit.pairing, e->button() == Qt::LeftButton);
  } else if (hit.zone == PairingHitZone::LeftOfResult && e->button() == Qt::RightButton) {
    m_frame.openPairingFromView(hit.pairing);
  }
}

void PairingViewWidget::pairingMenu(int k, const QPoint& at) {
  Tournament* t = m_frame.tournament();
  if (!t || k < 0 || k >= static_cast<int>(t->pairings.size())) return;
  const Pairing p = t->pairings[static_cast<std::size_t>(k)];
  QMenu menu(this);
  for (int side : {p.black, p.white}) {
    if (side < 0 || side >= t->playerCount()) continue;
    QAction* why =
        menu.addAction(QStringLiteral("%1 (%2)").arg(toQt(WhyThisPairingLabel), toQt(t->player(side).displayName())));
    connect(why, &QAction::triggered, this, [this, side] {
      if (m_frame.tournament()) showWhyThisPairing(*m_frame.tournament(), side, window());
    });
  }
  menu.addSeparator();
  QAction* open = menu.addAction(QStringLiteral("Pairing..."));
  connect(open, &QAction::triggered, this, [this, k] { m_frame.openPairingFromView(k); });
  menu.exec(at);
}

// ---------------------------------------------------------------- status

StatusViewWidget::StatusViewWidget(MainFrame& frame, QWidget* parent) : DocumentView(frame, ViewKind::Status, parent) {
  setWindowTitle(toQt(StatusViewCaption));
}

void StatusViewWidget::measureUnits(const QFontMetrics& fm) {
  m_unitX = 40;
  m_unitY = std::max(1, fm.height());
}

void StatusViewWidget::paintContent(QPainter& p, const QRect&) {
  const Tournament& t = *m_frame.tournament();
  const QFontMetrics fm(p.font());
  const auto lines = statusViewLines(t);
  const int h = std::max(1, fm.height());
  int widest = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const QString label = toQt(lines[i].label);
    drawAt(p, fm, 0, static_cast<int>(i) * h, label);
    widest = std::max(widest, fm.horizontalAdvance(label));
  }
  int right = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The file path is the file system's name, not a Windows-1252 text.
    QString value = i == 6 ? QStringLiteral(": ") + pathFromNative(t.filePath) : toQt(lines[i].value);
    value.replace(u'\n', u' ').replace(u'\r', u' ');
    drawAt(p, fm, widest + 20, static_cast<int>(i) * h, value);
    right = std::max(right, widest + 20 + fm.horizontalAdvance(value));
  }
  m_textWidth = right + 40;
  m_textHeight = static_cast<int>(lines.size()) * h + h;
  m_unitX = 40;
  m_unitY = h;
}

}  // namespace talvoren
