/*
 * Builds a tree of elements from JSON, either already parsed or loaded from a resource. Reader
 * walks the value recursively: for each object it makes the element, applies text, value, picking
 * mode and style, then adds the children in list order. A faulty part is logged with its path and
 * skipped, so the rest of the page still appears. Only a resource that is missing or is not JSON
 * gives null, and a parsed value always gives an element.
 */
#include "engine/document/ElementReader.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/document/TextElement.h"
#include "engine/math/ColorUtility.h"

namespace engine::document {

namespace {

class Reader {
public:
    // Keeps a reference to the label, which must outlive the reader; ReadElementTree uses the
    // reader within one expression.
    explicit Reader(const std::string& label) : label_(label) {}

    std::shared_ptr<VisualElement> Element(const Json& value, const std::string& path) {
        // A plain element stands in for the bad value, so the parent still gets a child at this
        // position.
        if (!value.is_object()) {
            Error(path, "expected an element object, got " + value.dump());
            return std::make_shared<VisualElement>();
        }
        const std::string name = value.value("name", std::string());
        // The path joins the names from the root for messages: "start" under "menu" is
        // "menu/start". A root without a name leaves it empty, and Error then prints "(root)".
        const std::string here = path.empty() ? name : path + "/" + name;
        std::shared_ptr<VisualElement> element =
            Make(value.value("type", std::string("VisualElement")), name, here);
        if (value.contains("text")) {
            if (auto* text = dynamic_cast<TextElement*>(element.get());
                text != nullptr && value["text"].is_string()) {
                text->SetText(value["text"].get<std::string>());
            } else {
                Error(here, "text needs a text element and a string");
            }
        }
        if (value.contains("value")) {
            ReadFieldValue(*element, value["value"], here);
        }
        // "Position" is accepted but sets nothing, so the element keeps the mode it was made with.
        if (value.contains("pickingMode")) {
            const Json& mode = value["pickingMode"];
            if (mode == "Ignore") {
                element->SetPickingMode(PickingMode::Ignore);
            } else if (mode != "Position") {
                Error(here, "pickingMode must be \"Position\" or \"Ignore\", got " + mode.dump());
            }
        }
        if (value.contains("style")) {
            ReadStyle(value["style"], element->GetStyle(), here);
        }
        if (value.contains("children")) {
            if (value["children"].is_array()) {
                for (const Json& child : value["children"]) {
                    // The child gets this element's path as its prefix. Recursion goes as deep as
                    // the JSON is nested.
                    element->Add(Element(child, here));
                }
            } else {
                Error(here, "children must be a list");
            }
        }
        return element;
    }

private:
    void Error(const std::string& path, const std::string& problem) const {
        Log::Error(label_ + ": " + (path.empty() ? "(root)" : path) + ": " + problem);
    }

    std::shared_ptr<VisualElement> Make(const std::string& type, const std::string& name,
                                        const std::string& path) {
        if (type == "VisualElement") {
            return std::make_shared<VisualElement>(name);
        }
        if (type == "Label") {
            return std::make_shared<Label>(name);
        }
        if (type == "Button") {
            return std::make_shared<Button>(name);
        }
        if (type == "TextField") {
            return std::make_shared<TextField>(name);
        }
        if (type == "IntegerField") {
            return std::make_shared<IntegerField>(name);
        }
        // The replacement keeps the name, and Element goes on to read its style and children, so
        // an unknown type loses only its own behaviour.
        Error(path, "unknown element type '" + type + "'");
        return std::make_shared<VisualElement>(name);
    }

    void ReadFieldValue(VisualElement& element, const Json& value, const std::string& path) {
        // The JSON type must fit the field, with no conversion: 3 suits an integer field, but 3.0
        // is stored as a floating number and is refused.
        if (auto* field = dynamic_cast<IntegerField*>(&element);
            field != nullptr && value.is_number_integer()) {
            field->SetValue(value.get<int>());
        } else if (auto* text = dynamic_cast<TextField*>(&element); text != nullptr && value.is_string()) {
            text->SetValue(value.get<std::string>());
        } else {
            Error(path, "value needs a text field with a string or an integer field with a whole number");
        }
    }

    // Leaves out untouched on failure, so a caller that ignores the result keeps the earlier style
    // value.
    bool Number(const Json& value, float& out, const std::string& path, const std::string& key) {
        if (!value.is_number()) {
            Error(path, key + " must be a number, got " + value.dump());
            return false;
        }
        out = value.get<float>();
        return true;
    }

    // Takes 120 as pixels, "50%" as a percentage and "auto" as automatic; with anything else the
    // length stays as it was.
    void ReadLength(const Json& value, Length& out, const std::string& path, const std::string& key) {
        if (value.is_number()) {
            out = Length::Pixels(value.get<float>());
            return;
        }
        if (value.is_string()) {
            const std::string text = value.get<std::string>();
            float percent = 0.0f;
            if (text == "auto") {
                out = Length::Auto();
                return;
            }
            const char* end = text.data() + text.size() - 1;
            // The parse must stop exactly at the percent sign: "50%" does, while "5x%" stops at
            // the x and is refused. A lone "%" has no number and fails the size test.
            if (text.size() > 1 && text.back() == '%' &&
                std::from_chars(text.data(), end, percent).ptr == end) {
                out = Length::Percent(percent);
                return;
            }
        }
        Error(path, key + " must be a number, \"N%\" or \"auto\", got " + value.dump());
    }

    void ReadStyle(const Json& value, Style& style, const std::string& path) {
        if (!value.is_object()) {
            Error(path, "style must be an object");
            return;
        }
        // The two arrays run in parallel, margins at 0 to 3 and paddings at 4 to 7. The shorthand
        // keys and the lookup by name both rely on this order, so a change to one array must be
        // made in the other.
        float* edges[] = {&style.marginTop,  &style.marginRight,  &style.marginBottom,  &style.marginLeft,
                          &style.paddingTop, &style.paddingRight, &style.paddingBottom, &style.paddingLeft};
        const char* edgeKeys[] = {"marginTop",  "marginRight",  "marginBottom",  "marginLeft",
                                  "paddingTop", "paddingRight", "paddingBottom", "paddingLeft"};
        // Properties are applied in the order the JSON object yields them, so when "margin" and
        // "marginTop" are both given, the later one decides the top edge. A bad property does not
        // stop the others.
        for (const auto& [key, item] : value.items()) {
            if (key == "width") {
                ReadLength(item, style.width, path, key);
            } else if (key == "height") {
                ReadLength(item, style.height, path, key);
            } else if (key == "margin" || key == "padding") {
                float all = 0.0f;
                if (Number(item, all, path, key)) {
                    // Fills four edges from one number: "padding" starts at 4 and ends before 8,
                    // leaving the margins alone.
                    for (int i = key == "margin" ? 0 : 4, end = i + 4; i < end; ++i) {
                        *edges[i] = all;
                    }
                }
            } else if (key == "flexDirection") {
                if (item == "column") {
                    style.flexDirection = FlexDirection::Column;
                } else if (item == "column-reverse") {
                    style.flexDirection = FlexDirection::ColumnReverse;
                } else {
                    Error(path, "flexDirection must be \"column\" or \"column-reverse\", got " + item.dump());
                }
            } else if (key == "flexGrow") {
                Number(item, style.flexGrow, path, key);
            } else if (key == "fontSize") {
                Number(item, style.fontSize, path, key);
            } else if (key == "backgroundColor") {
                ReadColor(item, style.backgroundColor, path);
            } else if (key == "visibility") {
                if (item == "visible" || item == "hidden") {
                    style.visibility = item == "hidden" ? Visibility::Hidden : Visibility::Visible;
                } else {
                    Error(path, "visibility must be \"visible\" or \"hidden\", got " + item.dump());
                }
            } else {
                bool known = false;
                // Not one of the keys above, so it is either a single edge or unknown. A known
                // edge with a bad value gets only the message from Number.
                for (int i = 0; i < 8; ++i) {
                    if (key == edgeKeys[i]) {
                        Number(item, *edges[i], path, key);
                        known = true;
                    }
                }
                if (!known) {
                    Error(path, "unknown style property '" + key + "'");
                }
            }
        }
    }

    void ReadColor(const Json& value, Color& out, const std::string& path) {
        // A string that does not parse as a colour is no array either, so it falls through to the
        // error at the end.
        if (value.is_string() && ColorUtility::TryParseHtmlString(value.get<std::string>(), out)) {
            return;
        }
        if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
            // Alpha starts at 1, so three channels such as [1, 0, 0] give an opaque red.
            float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            bool numbers = true;
            for (std::size_t i = 0; i < value.size(); ++i) {
                // Once false it stays false, and get is then no longer called, since it would
                // throw on a value that is not a number. The colour is written only when all
                // channels were numbers.
                numbers = numbers && value[i].is_number();
                channels[i] = numbers ? value[i].get<float>() : 0.0f;
            }
            if (numbers) {
                out = Color(channels[0], channels[1], channels[2], channels[3]);
                return;
            }
        }
        Error(path, "backgroundColor must be [r, g, b(, a)] or \"#RRGGBB(AA)\", got " + value.dump());
    }

    const std::string& label_;
};

} // namespace

std::shared_ptr<VisualElement> ReadElementTree(const Json& value, const std::string& label) {
    // The empty path marks the root.
    return Reader(label).Element(value, "");
}

std::shared_ptr<VisualElement> LoadElementTree(const std::string& path) {
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text.has_value()) {
        Log::Error("Document '" + path + "' not found");
        return nullptr;
    }
    // The arguments ask for no callback and no exceptions, so bad JSON comes back as a discarded
    // value to test for.
    Json value = Json::parse(*text, nullptr, false);
    if (value.is_discarded()) {
        Log::Error("Document '" + path + "' is not valid JSON");
        return nullptr;
    }
    // The resource path serves as the label, so messages about single elements name the resource
    // they came from.
    return ReadElementTree(value, path);
}

} // namespace engine::document
