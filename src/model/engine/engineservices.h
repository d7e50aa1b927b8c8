#pragma once

#include <QString>

#include <array>
#include <optional>
#include <set>

namespace rova::model {

/// The data module's cursor a formula line was read through; the labour-factor choice reads
/// the line through the same one. The numbers are those the choice dialog is given.
enum class LineCursor {
    Lines = 0, ///< the lines cursor
    KindOrder = 4, ///< the second lines cursor, in kind order
};

/// What the labour-factor choice needs to show: the formula line's item kind and code, the
/// cursor the line was read through and the two messages.
struct LabourFactorRequest {
    int itemKind = 0;
    LineCursor source = LineCursor::Lines;
    QString code;
    /// The line's name and master factors 1 to 5 (0 for an empty one).
    QString name;
    std::array<double, 5> factors{};
    QString message1;
    QString message2;
};

/// What the engine asks of its surroundings: messages and the labour-factor dialog. The
/// windows implement it with message boxes and dialogs; tests record the calls. The defaults
/// show nothing and choose nothing.
class EngineServices {
public:
    virtual ~EngineServices() = default;

    /// A warning with an OK button.
    virtual void warn(const QString& text);
    /// A warning about what the estimate holds rather than what a command did (such as a tree
    /// too large to show whole): given through warn the first time only, as the services serve
    /// one opened estimate, so the fillings that follow each edit do not ask again.
    void warnOnce(const QString& text);
    /// The information beep, then a warning with a single Yes button.
    virtual void warnYesOnly(const QString& text);
    /// Lets the user choose one of several labour factors; the chosen slot (1 to 5), or
    /// nullopt when the choice was cancelled.
    virtual std::optional<int> chooseLabourFactor(const LabourFactorRequest& request);
    /// A work item's breakdown print flag changed (the tree shows it by its image).
    virtual void workItemPrintFlagChanged(int kouNo, int value);

private:
    std::set<QString> warnedOnce_;
};

} // namespace rova::model
