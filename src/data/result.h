// The one error style of the data layer: a call that can fail returns a Result, which holds either
// its value or the error (a value with the data a message needs: which file, which line, what was
// expected, the system's error). The shape follows std::expected, which C++20 lacks, so that the
// switch is a rename once the build moves on. There is no conversion to bool: "has a value" and
// "has an error" read differently, and a call site must say which it means.
#pragma once

#include <cassert>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace data {

// The error on its way into a Result: `return fail(error);`.
template <class E> struct Failure { E error; };

template <class E> Failure<std::decay_t<E>> fail(E&& error) {
    return {std::forward<E>(error)};
}

template <class T, class E> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    template <class F>
    Result(Failure<F> failure) : state_(std::in_place_index<1>, E(std::move(failure.error))) {}

    bool has_value() const { return state_.index() == 0; }
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const E& error() const { return std::get<1>(state_); }

private:
    std::variant<T, E> state_;
};

// A call that gives nothing but can fail.
template <class E> class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    template <class F> Result(Failure<F> failure) : error_(E(std::move(failure.error))) {}

    bool has_value() const { return !error_.has_value(); }
    const E& error() const {
        assert(error_.has_value());
        return *error_;
    }

private:
    std::optional<E> error_;
};

} // namespace data
