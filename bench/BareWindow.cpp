// The floor of the start: a bare Qt window of the application's size, which prints the monotonic clock in
// milliseconds when it is first painted, and ends.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

class Window : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_painted)
            return;
        m_painted = true;
        using Clock = std::chrono::steady_clock;
        std::printf("%.3f\n", std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count());
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    Window window;
    window.resize(1280, 800);
    window.show();
    return QApplication::exec();
}
