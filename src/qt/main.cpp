#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label("Talvoren 2.50");
  label.show();
  return app.exec();
}
