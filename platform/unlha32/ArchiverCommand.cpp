/*
 * Parses in two passes: tokenize splits the line at blanks and remembers which tokens were quoted,
 * then parseArchiverCommand sorts the tokens into switches and paths. Any irregularity gives
 * nullopt rather than a partial command.
 */
#include "platform/unlha32/ArchiverCommand.h"

#include <QDir>
#include <QList>

#include <array>

namespace unlha32 {
namespace {

// Both switches ask for what the archiver always does: replace without asking.
constexpr std::array<const char*, 2> kSwitches{"-c", "-jyo"};

// The quotes are stripped from the text, so this flag is what keeps a quoted "-c" a path instead
// of a switch.
struct Token {
    QString text;
    bool quoted = false;
};

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

std::optional<QList<Token>> tokenize(const QString& line)
{
    const QChar quote = QLatin1Char('"');
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == quote) {
            // A closing quote must end the token: "a"b is refused, as is a quote that is never
            // closed.
            const qsizetype close = line.indexOf(quote, i + 1);
            if (close < 0 || (close + 1 < line.size() && !isBlank(line[close + 1])))
                return std::nullopt;
            tokens.append({line.mid(i + 1, close - i - 1), true});
            i = close + 1;
            continue;
        }
        qsizetype end = i;
        while (end < line.size() && !isBlank(line[end]))
            ++end;
        const QString text = line.mid(i, end - i);
        // A quote inside a bare word, as in a"b, is refused too.
        if (text.contains(quote))
            return std::nullopt;
        tokens.append({text, false});
        i = end;
    }
    return tokens;
}

bool isSwitch(const Token& token)
{
    return !token.quoted && token.text.startsWith(QLatin1Char('-'));
}

bool isKnownSwitch(const QString& text)
{
    for (const char* known : kSwitches) {
        if (text == QLatin1String(known))
            return true;
    }
    return false;
}

}  // namespace

std::optional<ArchiverCommand> parseArchiverCommand(const QString& commandLine)
{
    const std::optional<QList<Token>> tokens = tokenize(commandLine);
    if (!tokens || tokens->isEmpty() || tokens->first().quoted || tokens->first().text != QLatin1String("e"))
        return std::nullopt;
    QStringList paths;
    for (const Token& token : tokens->sliced(1)) {
        if (isSwitch(token)) {
            if (!isKnownSwitch(token.text))
                return std::nullopt;
        } else {
            // On Windows this turns "D:\out\" into "D:/out/", which the check for a trailing '/'
            // below relies on.
            paths << QDir::fromNativeSeparators(token.text);
        }
    }
    // An empty pair of quotes yields an empty token; it is refused here as either path.
    if (paths.size() != 2 || paths[0].isEmpty() || !paths[1].endsWith(QLatin1Char('/')))
        return std::nullopt;
    return ArchiverCommand{paths[0], paths[1]};
}

}  // namespace unlha32
