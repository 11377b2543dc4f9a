#pragma once

#include <string>

#include "engine/document/VisualElement.h"

namespace engine::document {

/// An element that shows a text. For layout, its content is one line of the font size per line of text.
class TextElement : public VisualElement {
public:
    explicit TextElement(std::string name = "", std::string text = "")
        : VisualElement(std::move(name)), text_(std::move(text)) {}

    /// The text shown.
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

/// A text label.
class Label final : public TextElement {
public:
    using TextElement::TextElement;
};

/// A text that takes clicks (see Clicked).
class Button final : public TextElement {
public:
    using TextElement::TextElement;
};

/// An editable line of text.
class TextField final : public TextElement {
public:
    using TextElement::TextElement;
    /// The text typed in.
    const std::string& Value() const { return Text(); }
    void SetValue(std::string value) { SetText(std::move(value)); }
};

/// An editable whole number, shown as its text.
class IntegerField final : public TextElement {
public:
    explicit IntegerField(std::string name = "", int value = 0)
        : TextElement(std::move(name), std::to_string(value)), value_(value) {}
    /// The number.
    int Value() const { return value_; }
    void SetValue(int value) {
        value_ = value;
        SetText(std::to_string(value));
    }

private:
    int value_;
};

} // namespace engine::document
