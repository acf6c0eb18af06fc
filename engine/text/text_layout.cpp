/*
 * Turns styled runs into placed fragments, and those into pixels. layOutText() opens a font for
 * each run, cuts the runs into pieces, lets LineBreaker gather them into lines, then merges,
 * measures and aligns each line. renderText() needs the same runs again, because a fragment names
 * its run by index, and fetches the fonts from the cache once more. Positions are pixels with y
 * growing downwards, and they already include the padding that leaves room for outlines.
 */
#include "engine/text/text_layout.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/picture_header.h"
#include "engine/text/font_library.h"
#include "engine/text/utf8.h"
#include "engine/trace/log.h"

namespace engine {

namespace {

// Measuring uses this key, with outline 0, so an outline does not change the advance of the text;
// its room is added as padding around the whole layout.
FontKey fillKey(const TextStyle& style) {
    return {style.fontFile, style.pixelSize, 0, style.underline};
}
FontKey outlineKey(const TextStyle& style) {
    return {style.fontFile, style.pixelSize, style.outline, style.underline};
}

// SDL2_ttf's calls, for fonts the font cache opened (so the library is loaded).
const FontCalls& ttf() {
    return *fontCalls();
}

// Empty text and a failed measurement both count as width 0.
int widthOf(TTF_Font* font, const std::string& text) {
    int width = 0;
    int height = 0;
    if (text.empty() || ttf().SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

// The smallest piece of text the line breaker moves: the characters of one run up to and
// including the blanks that follow them.
struct Piece {
    std::size_t run = 0;
    std::string text;
    bool breakAfter = false;  // ends in blanks: a line may end here
    bool lineBreak = false;   // a '\n': the line ends here
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;  // including trailing blanks
    // The run whose '\n' ended the line, valid only with hasBreakRun, since 0 is also a real run
    // index.
    std::size_t breakRun = 0;
    bool hasBreakRun = false;
};

// Cuts "ab  cd" into "ab  " and "cd". The last piece of a run gets no break after it unless it
// ends in blanks, so a word can go on into the next run, as when half of it has another colour.
std::vector<Piece> splitIntoPieces(const std::vector<StyledRun>& runs, const std::vector<TTF_Font*>& fonts) {
    std::vector<Piece> pieces;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        // Runs without a font end here, so the code that works on pieces can use fonts[piece.run]
        // without a null test.
        if (!fonts[run]) continue;
        const std::string& text = runs[run].text;
        Piece piece{run, {}, false, false};
        for (const char c : text) {
            if (c == '\n') {
                if (!piece.text.empty()) {
                    piece.breakAfter = true;
                    pieces.push_back(std::move(piece));
                }
                pieces.push_back(Piece{run, {}, true, true});
                piece = Piece{run, {}, false, false};
                continue;
            }
            // Going byte by byte is enough for UTF-8: the bytes of a multi-byte character are 0x80
            // or above and cannot match a blank or '\n'.
            const bool blank = c == ' ' || c == '\t';
            if (!blank && piece.breakAfter) {
                pieces.push_back(std::move(piece));
                piece = Piece{run, {}, false, false};
            }
            // Tabs are stored as spaces, so the later trimming has to look for ' ' only.
            piece.text += blank ? ' ' : c;
            if (blank) piece.breakAfter = true;
        }
        if (!piece.text.empty()) pieces.push_back(std::move(piece));
    }
    return pieces;
}

// Takes the difference of two measurements: if "ab  " is 30 wide and "ab" is 20, the blanks take
// 10. A piece of blanks alone gives its full width.
int trailingBlankWidth(const Piece& piece, TTF_Font* font) {
    const std::size_t end = piece.text.find_last_not_of(' ');
    const std::string visible = end == std::string::npos ? std::string() : piece.text.substr(0, end + 1);
    return widthOf(font, piece.text) - widthOf(font, visible);
}

// Fills lines greedily, word by word; a wrapWidth of 0 sets no limit. It holds the font list by
// reference, so the list must outlive it, and breakLines() moves the result out, so one object
// serves one text.
class LineBreaker {
  public:
    LineBreaker(const std::vector<TTF_Font*>& fontChain, int widest) : fonts(fontChain), wrapWidth(widest) {}

    std::vector<Line> breakLines(const std::vector<Piece>& pieces) {
        // Pieces collect here until one allows a break, so a word spread over several runs moves
        // to the next line as a whole.
        std::vector<Piece> word;
        for (const Piece& piece : pieces) {
            if (piece.lineBreak) {
                placeWord(word);
                word.clear();
                current.breakRun = piece.run;
                current.hasBreakRun = true;
                finishLine();
                continue;
            }
            word.push_back(piece);
            if (piece.breakAfter) {
                placeWord(word);
                word.clear();
            }
        }
        // The last word has no blank after it and is still waiting. An unfinished line counts only
        // if it has pieces, so "a\n" gives one line and "a\n\n" gives two.
        placeWord(word);
        if (!current.pieces.empty()) finishLine();
        return std::move(lines);
    }

  private:
    void placeWord(const std::vector<Piece>& word) {
        if (word.empty()) return;
        int width = 0;
        for (const Piece& piece : word) width += widthOf(fonts[piece.run], piece.text);
        // Trailing blanks may hang over the edge. At a wrap width of 100, a line of 60 still takes
        // a word of 40 with a blank of 5 behind it; its width becomes 105 and the next visible
        // word starts a new line.
        const int visible = width - trailingBlankWidth(word.back(), fonts[word.back().run]);
        if (wrapWidth > 0 && !current.pieces.empty() && current.width + visible > wrapWidth) finishLine();
        // Tested after the line may have been finished, so a word is cut only when it does not fit
        // on an empty line either.
        if (wrapWidth > 0 && current.pieces.empty() && visible > wrapWidth) {
            placeByCharacters(word);
            return;
        }
        for (const Piece& piece : word) current.pieces.push_back(piece);
        current.width += width;
    }

    // A word wider than a whole line is cut between characters.
    void placeByCharacters(const std::vector<Piece>& word) {
        for (const Piece& piece : word) {
            for (std::size_t at = 0; at < piece.text.size();) {
                const std::size_t length = utf8CharacterLength(piece.text, at);
                const std::string character = piece.text.substr(at, length);
                at += length;
                const int width = widthOf(fonts[piece.run], character);
                // With a wrap width of 25, four characters of 10 make two lines of two. An empty
                // line takes its first character however wide it is, which avoids blank lines, and
                // a space does not open a new line.
                if (!current.pieces.empty() && character != " " && current.width + width > wrapWidth)
                    finishLine();
                // A change of run starts a new piece, since a piece is measured and drawn in one
                // font.
                if (current.pieces.empty() || current.pieces.back().run != piece.run) {
                    current.pieces.push_back(Piece{piece.run, {}, false, false});
                }
                current.pieces.back().text += character;
                current.width += width;
            }
        }
    }

    void finishLine() {
        lines.push_back(std::move(current));
        current = Line{};
    }

    const std::vector<TTF_Font*>& fonts;
    int wrapWidth;
    Line current;
    std::vector<Line> lines;
};

// Copies a rendered piece of text onto the picture with the "over" rule for straight alpha, so
// an outline under its fill and neighbouring glyph boxes blend as they would on screen.
void blendOnto(SDL_Surface* target, SDL_Surface* source, int left, int top) {
    // The arithmetic below expects alpha in the top byte of 32-bit pixels, so the target must be
    // ARGB8888 as well; renderText() creates it so.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return;
    // Clips to the target: with top -3 the copy starts at source row 3, which lands on target row
    // 0. Columns work the same way.
    for (int y = std::max(0, -top); y < converted->h && top + y < target->h; ++y) {
        // Rows are pitch bytes apart, which can be more than the width times 4, so the row offset
        // is added to a byte pointer.
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(converted->pixels) +
                                                           std::ptrdiff_t{y} * converted->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                             std::ptrdiff_t{top + y} * target->pitch);
        for (int x = std::max(0, -left); x < converted->w && left + x < target->w; ++x) {
            const Uint32 s = from[x];
            const Uint32 d = to[left + x];
            const float sa = static_cast<float>(s >> 24) / 255.0f;
            const float da = static_cast<float>(d >> 24) / 255.0f;
            const float oa = sa + da * (1.0f - sa);
            // Both pixels are fully transparent here, and the division by oa below would be by
            // zero.
            if (oa <= 0.0f) continue;
            Uint32 out = static_cast<Uint32>(std::lround(oa * 255.0f)) << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                const float sc = static_cast<float>((s >> shift) & 0xFF);
                const float dc = static_cast<float>((d >> shift) & 0xFF);
                // Straight alpha needs the division by the resulting alpha. White at alpha 0.5
                // over black at 0.5 gives oa = 0.75 and a channel of 255 * 0.5 / 0.75 = 170.
                const float oc = (sc * sa + dc * da * (1.0f - sa)) / oa;
                out |= static_cast<Uint32>(std::clamp(oc + 0.5f, 0.0f, 255.0f)) << shift;
            }
            to[left + x] = out;
        }
    }
    SDL_FreeSurface(converted);
}

void drawPiece(SDL_Surface* target, TTF_Font* font, const std::string& text, Color4B colour, int left,
               int top) {
    // A font that could not be opened draws nothing. Text made of blanks is skipped too, even when
    // underlined.
    if (!font || text.find_first_not_of(' ') == std::string::npos) return;
    SDL_Surface* rendered =
        ttf().RenderUTF8_Blended(font, text.c_str(), SDL_Color{colour.r, colour.g, colour.b, colour.a});
    if (!rendered) return;
    blendOnto(target, rendered, left, top);
    SDL_FreeSurface(rendered);
}

}  // namespace

// Surfaces come from SDL and have to go back through its own function, not through delete.
void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

TextLayout layOutText(const std::vector<StyledRun>& runs, int wrapWidth, TextHAlignment alignment) {
    std::vector<TTF_Font*> fonts;
    int padding = 0;
    for (const StyledRun& run : runs) {
        // A null font is kept in the list so that fonts[i] still belongs to runs[i].
        fonts.push_back(fontCache().font(fillKey(run.style)));
        if (fonts.back()) padding = std::max(padding, run.style.outline);
    }
    // A fixed width holds the outline too.
    const int breakWidth = wrapWidth > 0 ? std::max(1, wrapWidth - 2 * padding) : 0;
    const std::vector<Line> lines = LineBreaker(fonts, breakWidth).breakLines(splitIntoPieces(runs, fonts));

    TextLayout layout;
    int top = padding;
    std::vector<std::pair<std::size_t, int>> lineExtents;  // first fragment, line width
    for (const Line& line : lines) {
        // Neighbouring pieces of one run become one fragment; the line's trailing blanks go.
        std::vector<Piece> merged;
        for (const Piece& piece : line.pieces) {
            if (!merged.empty() && merged.back().run == piece.run) {
                merged.back().text += piece.text;
            } else {
                merged.push_back(piece);
            }
        }
        while (!merged.empty()) {
            std::string& text = merged.back().text;
            // For a text of blanks only, find_last_not_of gives npos, and npos + 1 is 0, so
            // everything is erased. The loop then goes on to the fragment before it, as blanks at
            // a line's end can belong to several runs.
            text.erase(text.find_last_not_of(' ') + 1);
            if (!text.empty()) break;
            merged.pop_back();
        }

        int ascent = 0;
        int height = 0;
        for (const Piece& piece : merged) {
            // The largest ascent sets the common baseline. With ascents of 30 and 20, the smaller
            // font's fragment starts 10 pixels lower in the line.
            ascent = std::max(ascent, ttf().FontAscent(fonts[piece.run]));
            height = std::max(height, ttf().FontLineSkip(fonts[piece.run]));
        }
        // A line with nothing visible has no fragments to measure, so the font of its '\n' gives
        // the height.
        if (merged.empty() && line.hasBreakRun) height = ttf().FontLineSkip(fonts[line.breakRun]);

        // A line without fragments records the same index as the line after it, which makes its
        // range empty in the alignment loop.
        const std::size_t first = layout.fragments.size();
        int x = padding;
        for (const Piece& piece : merged) {
            TTF_Font* font = fonts[piece.run];
            PlacedFragment fragment{piece.text,
                                    piece.run,
                                    x,
                                    top + ascent - ttf().FontAscent(font),
                                    widthOf(font, piece.text),
                                    ttf().FontHeight(font)};
            // The width is read before the fragment is moved into the layout.
            x += fragment.width;
            layout.fragments.push_back(std::move(fragment));
        }
        lineExtents.emplace_back(first, x - padding);
        layout.width = std::max(layout.width, x - padding);
        top += height;
    }
    // When wrapping, the full break width counts even if the lines are shorter, so alignment works
    // against the requested width.
    if (breakWidth > 0) layout.width = breakWidth;
    // Alignment waits until here because the widest line is known only after all lines are
    // measured. In a layout 200 wide, a line of 150 has a slack of 50 and moves by 0, 25 or 50.
    for (std::size_t line = 0; line < lineExtents.size(); ++line) {
        const auto [first, width] = lineExtents[line];
        const std::size_t end =
            line + 1 < lineExtents.size() ? lineExtents[line + 1].first : layout.fragments.size();
        // A single character can be wider than the break width; the limit of 0 keeps such a line
        // from moving left.
        const int slack = std::max(0, layout.width - width);
        const int shift = alignment == TextHAlignment::Left     ? 0
                          : alignment == TextHAlignment::Center ? slack / 2
                                                                : slack;
        for (std::size_t i = first; i < end; ++i) layout.fragments[i].x += shift;
    }
    // The padding was left out of the width until now: a wrap width of 200 with an outline of 3
    // breaks lines at 194 and is 200 again here.
    layout.width += 2 * padding;
    layout.height = top + padding;
    return layout;
}

SurfacePtr renderText(const TextLayout& layout, const std::vector<StyledRun>& runs, int width, int height,
                      int offsetY) {
    // Checked before the surface is allocated, so an oversized text costs no memory; the caller
    // gets null.
    if (!isWithinPictureLimits(width, height)) {
        log("text: text of %d x %d pixels is over the picture limit (%d a side, %lld pixels); it is not "
            "drawn",
            width, height, kLargestPictureSide, static_cast<long long>(kMostPicturePixels));
        return nullptr;
    }
    // A side of 0 is raised to 1 so that the surface has at least one pixel.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                      SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    // The picture starts fully transparent, because blendOnto() reads the target's pixels as well
    // as writing them.
    SDL_FillRect(surface.get(), nullptr, 0);
    for (const PlacedFragment& fragment : layout.fragments) {
        const TextStyle& style = runs[fragment.run].style;
        // The outline goes first and the fill on top of it. SDL_ttf's outlined image is larger by
        // the outline on each side, so it starts that much further left and up: a fragment at x 10
        // with an outline of 2 has its outline drawn from x 8.
        if (style.outline > 0) {
            drawPiece(surface.get(), fontCache().font(outlineKey(style)), fragment.text, style.outlineColour,
                      fragment.x - style.outline, fragment.y - style.outline + offsetY);
        }
        drawPiece(surface.get(), fontCache().font(fillKey(style)), fragment.text, style.colour, fragment.x,
                  fragment.y + offsetY);
    }
    return surface;
}

}  // namespace engine
