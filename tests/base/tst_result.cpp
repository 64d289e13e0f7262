// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "Result.h"

#include <QTest>

#include <type_traits>

// A Result is copied and moved as what it is: a failure stays a failure with
// its message, a value stays that value, whatever the value's type (bool
// converts from almost anything) and whether the source is const.
class TestResult : public QObject
{
    Q_OBJECT

private:
    template <typename T>
    static void checkCopiesAndMoves(const Result<T> &original, bool ok);

private slots:
    void failureStaysFailure();
    void valueStaysValue();
    void noValueResult();
    void neverConvertsFromResult();
};

namespace {

const char *const Why = "Cannot open file \"%1\". %2";

Message Reason()
{
    return Message(Why).arg(QStringLiteral("collatz.txt")).arg(Message::Verbatim(QStringLiteral("cause")));
}

template <typename T>
void Check(const Result<T> &result, bool ok, const char *how)
{
    QVERIFY2(result.ok() == ok, how);
    if (!ok)
        QCOMPARE(result.error().english(), Reason().english());
}

} // namespace

template <typename T>
void TestResult::checkCopiesAndMoves(const Result<T> &original, bool ok)
{
    Result<T> source = original;
    const Result<T> constSource = original;

    Result<T> copied(source);
    Check(copied, ok, "copied from a non-const Result");
    Result<T> copiedConst(constSource);
    Check(copiedConst, ok, "copied from a const Result");
    Result<T> moved(std::move(copied));
    Check(moved, ok, "moved");
    Result<T> movedConst(std::move(copiedConst)); // a const rvalue copies
    Check(movedConst, ok, "moved from a const Result");

    Result<T> assigned = original;
    assigned = source;
    Check(assigned, ok, "assigned from a non-const Result");
    assigned = constSource;
    Check(assigned, ok, "assigned from a const Result");
    assigned = std::move(source);
    Check(assigned, ok, "move-assigned");
}

void TestResult::failureStaysFailure()
{
    checkCopiesAndMoves(Result<bool>(Failure(Reason())), false);
    checkCopiesAndMoves(Result<int>(Failure(Reason())), false);
    checkCopiesAndMoves(Result<QString>(Failure(Reason())), false);
}

void TestResult::valueStaysValue()
{
    for (const bool value : {false, true}) {
        Result<bool> source(value);
        Result<bool> copied(source);
        QVERIFY(copied.ok());
        QCOMPARE(copied.value(), value);
        Result<bool> moved(std::move(copied));
        QVERIFY(moved.ok());
        QCOMPARE(moved.value(), value);
        checkCopiesAndMoves(source, true);
    }
    Result<QString> text(QStringLiteral("27"));
    Result<QString> copied(text);
    QCOMPARE(copied.value(), QStringLiteral("27"));
    Result<QString> moved(std::move(text));
    QCOMPARE(moved.value(), QStringLiteral("27"));
}

void TestResult::noValueResult()
{
    checkCopiesAndMoves(Result<>(Failure(Reason())), false);
    checkCopiesAndMoves(Result<>(), true);
}

void TestResult::neverConvertsFromResult()
{
    // The value constructor takes no Result and no Failure as a value; a
    // failure converts only through Failure itself.
    static_assert(!std::is_constructible_v<Result<bool>, Result<int>>);
    static_assert(!std::is_constructible_v<Result<bool>, Result<>>);
    static_assert(!std::is_constructible_v<Result<int>, Result<bool> &>);
    static_assert(std::is_constructible_v<Result<bool>, bool>);
    static_assert(std::is_constructible_v<Result<bool>, Failure>);
    QVERIFY(true);
}

QTEST_GUILESS_MAIN(TestResult)
#include "tst_result.moc"
