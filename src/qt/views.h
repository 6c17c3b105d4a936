#pragma once

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <functional>
#include <optional>

#include "shell/main_frame.h"
#include "shell/pairing_view_model.h"
#include "shell/view_scroller.h"

namespace talvoren {

/// Common part of the three document views: a scroll area whose content is painted afresh from the open
/// tournament at every paint, in the screen font, and scrolled by the navigation keys in the view's units.
class DocumentView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  DocumentView(MainFrame& frame, ViewKind kind, QWidget* parent = nullptr);

  ViewKind kind() const { return m_kind; }
  const ViewScroller& scroller() const { return m_scroller; }
  /// One navigation key (Part of the main window's keyboard-only commands).
  void navigate(NavKey key);
  /// The main window's RefreshViews: forget measured sizes and repaint.
  virtual void refresh();
  /// Recomputes the scroll range from the last paint's content size and the client size.
  void recomputeScrollRange();

 signals:
  /// A mouse button was pressed inside the view: the main window raises it (it does not become ActiveView).
  void raiseRequested();

 protected:
  MainFrame& m_frame;
  ViewKind m_kind;
  ViewScroller m_scroller;
  int m_textWidth = 0;
  int m_textHeight = 0;
  int m_unitX = 40;
  int m_unitY = 16;

  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  /// Takes the scroll units of the font about to be painted with, before the scroll offset is taken from
  /// them, so the first paint after a font change draws the rows the clicks will find.
  virtual void measureUnits(const QFontMetrics& fm) = 0;
  /// Paints the content with the painter translated to document coordinates; sets m_textWidth/Height.
  virtual void paintContent(class QPainter& p, const QRect& documentRect) = 0;
  /// Document pixel of the top-left corner of the viewport.
  QPoint scrollOffset() const { return {m_scroller.posX * m_unitX, m_scroller.posY * m_unitY}; }
  void syncBars();
};

/// The walllist: header row and one row per player at the walllist tab stops. A right click on a player's row
/// opens the player dialog through the frame.
class WalllistViewWidget : public DocumentView {
  Q_OBJECT
 public:
  WalllistViewWidget(MainFrame& frame, QWidget* parent = nullptr);
  void refresh() override;
  int charWidth() const { return m_w; }
  int lineHeight() const { return m_h; }

 protected:
  void measureUnits(const QFontMetrics& fm) override;
  void paintContent(QPainter& p, const QRect& documentRect) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  int m_w = -1;
  int m_h = -1;
};

/// The pairings of the current round: a left click on a result steps it forward, a right click backward; a right
/// click left of the result opens the pairing dialog, with Shift or Ctrl the pairing's menu ("Why this pairing?"). Both
/// go through the frame, whose change signal repaints.
class PairingViewWidget : public DocumentView {
  Q_OBJECT
 public:
  PairingViewWidget(MainFrame& frame, QWidget* parent = nullptr);
  /// The layout of the last paint (nullopt before the first).
  const std::optional<PairingViewLayout>& layout() const { return m_layout; }

 protected:
  void measureUnits(const QFontMetrics& fm) override;
  void paintContent(QPainter& p, const QRect& documentRect) override;
  void mousePressEvent(QMouseEvent* e) override;

 public:
  /// The pairing's menu (Shift or Ctrl with the right click left of the result): "Why this pairing?" for each
  /// player, and "Pairing...".
  void pairingMenu(int k, const QPoint& globalPos);

 private:
  std::optional<PairingViewLayout> m_layout;
};

/// The ten facts of the tournament as label and value lines.
class StatusViewWidget : public DocumentView {
  Q_OBJECT
 public:
  StatusViewWidget(MainFrame& frame, QWidget* parent = nullptr);

 protected:
  void measureUnits(const QFontMetrics& fm) override;
  void paintContent(QPainter& p, const QRect& documentRect) override;
};

}  // namespace talvoren
