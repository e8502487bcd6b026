#pragma once

#include <QString>

#include <array>
#include <optional>

// The user's own mark (印) on a runner, strongest first.
enum class Sirusi { None, Honmei, Taiko, Tanana, Renka, Hosi, Kesi };

// The marks a runner can carry, in the order of the keys 1 to 6.
inline constexpr std::array<Sirusi, 6> kSirusiMarks{Sirusi::Honmei, Sirusi::Taiko, Sirusi::Tanana,
                                                    Sirusi::Renka,  Sirusi::Hosi,  Sirusi::Kesi};

// ◎ ○ ▲ △ ☆ ×, or an empty text for no mark.
QString sirusiText(Sirusi sirusi);
// The mark a text shows; nullopt for a text that is none of the six (an empty text is None).
std::optional<Sirusi> sirusiFromText(const QString& text);
