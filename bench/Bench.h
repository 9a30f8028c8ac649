#pragma once

#include "Figure.h"

namespace tarvello {

/// The program: measures the rows on a generated championship and prints them. The screens' rows and the start run in
/// processes of their own, which are this program started with another option.
class Bench
{
public:
    /// Answers 0 when every row holds, 1 when one does not, and 2 when the bench could not measure.
    static int main(int argc, char** argv);

    /// Tells on the error stream how far the run has come, and the seconds since this process began.
    static void note(const char* text);

private:
    /// Every row, against the service `program`, or the one beside the bench when empty.
    static QList<Figure> runAll(const QString& program);
    /// call_read and call_write alone.
    static QList<Figure> runCalls(const QString& program);
    static QList<Figure> runScreens(const QStringList& arguments);
    static void print(const QList<Figure>& figures, bool json);
};

} // namespace tarvello
