/*
 * Lays a sales document out as blocks of measured text, then paints them into a PDF held in
 * memory. Layout comes first because each footer shows the page count, known only once the last
 * block is placed. Typesetter measures the texts, Pages gives each block a page and a vertical
 * position, and the blocks' closures draw later at the position they are handed. A block's stated
 * height must therefore match what its closure draws, or neighbours overlap.
 */
#include "domains/documents/sales_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "clock/iso_time.h"
#include "domains/documents/pinned_fonts.h"

namespace ardoxa::documents {

// One line with a rate is enough to open the column for the whole table; the other lines then
// leave their cell blank.
bool SalesDocument::shows_rate() const {
  return std::any_of(lines.begin(), lines.end(), [](const DocumentLine& line) { return !line.rate.empty(); });
}

namespace {

// A4 in points, and the printed area.
constexpr double kPageWidth = 595.276;
constexpr double kPageHeight = 841.89;
constexpr double kMargin = 50;
constexpr double kContentWidth = kPageWidth - 2 * kMargin;
constexpr double kFooterHeight = 30;
// 841.89 - 50 - 30 = 761.89 points down the page: blocks stop here so that the footer keeps its
// room.
constexpr double kBottom = kPageHeight - kMargin - kFooterHeight;

constexpr double kBodySize = 9.5;
constexpr double kSmallSize = 8;

struct Colour {
  double r, g, b;
};
constexpr Colour kInk{0x1f / 255.0, 0x23 / 255.0, 0x28 / 255.0};
constexpr Colour kMuted{0x5b / 255.0, 0x64 / 255.0, 0x70 / 255.0};
constexpr Colour kRule{0xc9 / 255.0, 0xce / 255.0, 0xd6 / 255.0};

// Makes Text movable but not copyable, since each layout has a single owner.
struct LayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

enum class Align { kLeft, kRight };

// Callers name these fields in designated initialisers, which must follow the declaration order;
// reordering the fields breaks those calls.
struct TextStyle {
  double size = kBodySize;
  bool bold = false;
  Colour colour = kInk;
  Align align = Align::kLeft;
};

// A piece of text laid out in a box `width` wide.
struct Text {
  Layout layout;
  Colour colour;
  double height = 0;
};

// Turns strings into measured layouts on one pinned context. It owns a reference to that context,
// so copying is forbidden: a copy would release it twice.
class Typesetter {
public:
  Typesetter() : context_(pinned_context()) {}
  ~Typesetter() { g_object_unref(context_); }
  Typesetter(const Typesetter&) = delete;
  Typesetter& operator=(const Typesetter&) = delete;

  Text text(std::string_view content, double width, const TextStyle& style) const {
    PangoLayout* layout = pango_layout_new(context_);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kFontFamily);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in drawing units, here points, so it does not depend on a screen
    // resolution.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    // Pango counts in 1/1024 of a unit: a width of 100 points becomes 102400.
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    // Breaks between words, and inside a word only when it is too long for the line by itself.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, style.align == Align::kRight ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
    // Plain text: whatever the owner or the client typed is never read as markup.
    pango_layout_set_text(layout, content.data(), static_cast<int>(content.size()));
    // The logical box includes the full line height, so an empty text still takes up one line and
    // rows stay even.
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return {Layout(layout), style.colour, static_cast<double>(logical.height) / PANGO_SCALE};
  }

  PangoContext* context() const { return context_; }

private:
  PangoContext* context_;
};

// The point given is the top left corner of the text's box, not its baseline; right-aligned text
// also takes the left edge of its box.
void draw_text(cairo_t* cr, const Text& text, double x, double y) {
  cairo_set_source_rgb(cr, text.colour.r, text.colour.g, text.colour.b);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, text.layout.get());
}

void draw_rule(cairo_t* cr, double x0, double x1, double y, double width = 0.6) {
  cairo_set_source_rgb(cr, kRule.r, kRule.g, kRule.b);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, x1, y);
  cairo_stroke(cr);
}

// A part of the page that is never cut: it is drawn whole on one page.
struct Block {
  double height = 0;
  // std::function needs a closure that can be copied, while Text cannot be. That is why the blocks
  // below capture their content through shared_ptr.
  std::function<void(cairo_t*, double y)> draw;
};

// A stack of texts drawn one under the other at `x`.
struct Column {
  std::vector<Text> texts;
  double gap = 2;
  // The gap goes between texts only: heights 12, 10 and 10 with a gap of 2 give 12 + 12 + 12 = 36.
  // An empty column is 0 high.
  double height() const {
    double h = 0;
    for (size_t i = 0; i < texts.size(); ++i) h += texts[i].height + (i == 0 ? 0 : gap);
    return h;
  }
  // Must step down exactly as height() adds up, since the block was reserved from that sum.
  void draw(cairo_t* cr, double x, double y) const {
    for (size_t i = 0; i < texts.size(); ++i) {
      if (i > 0) y += gap;
      draw_text(cr, texts[i], x, y);
      y += texts[i].height;
    }
  }
};

Column column_of(const Typesetter& type, const std::vector<std::string>& lines, double width,
                 const TextStyle& first, const TextStyle& rest) {
  Column column;
  for (size_t i = 0; i < lines.size(); ++i)
    column.texts.push_back(type.text(lines[i], width, i == 0 ? first : rest));
  return column;
}

// A picture decoded from PNG bytes, or none when they do not decode.
struct Picture {
  cairo_surface_t* surface = nullptr;
  Picture() = default;
  explicit Picture(const std::optional<std::string>& png) {
    if (!png) return;
    // Cairo asks for the PNG in pieces, so the position has to last between calls. The reader
    // lives on the stack because decoding ends before the constructor does.
    struct Reader {
      const std::string* bytes;
      size_t at = 0;
    } reader{&*png};
    cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
          auto* r = static_cast<Reader*>(closure);
          // Subtracting keeps the test free of overflow, since the position never passes the size.
          // A truncated picture ends as a read error.
          if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
          std::copy_n(r->bytes->data() + r->at, length, data);
          r->at += length;
          return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    if (cairo_surface_status(decoded) == CAIRO_STATUS_SUCCESS) {
      surface = decoded;
    } else {
      // A failed decode still returns a surface, in an error state, which is released here; the
      // picture then stays empty and draws nothing.
      cairo_surface_destroy(decoded);
    }
  }
  ~Picture() {
    if (surface) cairo_surface_destroy(surface);
  }
  // Emptying the source leaves one owner, so the surface is destroyed once.
  Picture(Picture&& other) noexcept : surface(other.surface) { other.surface = nullptr; }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // Drawn inside the box, keeping its proportions, at the box's left.
  void draw(cairo_t* cr, double x, double y, double box_width, double box_height) const {
    if (!surface) return;
    const double w = cairo_image_surface_get_width(surface);
    const double h = cairo_image_surface_get_height(surface);
    if (w <= 0 || h <= 0) return;
    // The tighter side decides: a 300 by 100 picture in a 120 by 78 box gets min(0.4, 0.78) = 0.4
    // and is drawn 120 by 40. A small picture is enlarged in the same way.
    const double scale = std::min(box_width / w, box_height / h);
    cairo_save(cr);
    // Centres the picture vertically; in that example it moves down by (78 - 40) / 2 = 19 points.
    cairo_translate(cr, x, y + (box_height - h * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
};

// The widths of the table's columns: the designation takes what is left.
struct Columns {
  double quantity = 88;
  double unit_price = 78;
  double rate;
  double total = 78;
  double label;
  double padding = 6;

  // With a rate column the designation gets 495.276 - 88 - 78 - 44 - 78 = 207.276 points; without
  // one it gains the 44.
  explicit Columns(bool shows_rate) : rate(shows_rate ? 44 : 0) {
    label = kContentWidth - quantity - unit_price - rate - total;
  }
  double quantity_x() const { return kMargin + label; }
  double unit_price_x() const { return quantity_x() + quantity; }
  double rate_x() const { return unit_price_x() + unit_price; }
  double total_x() const { return rate_x() + rate; }
};

struct Row {
  std::vector<std::pair<double, Text>> cells;  // x and text
  double height = 0;
};

// Reads texts by index, so five entries are needed even when the rate column is left out.
Row row_of(const Typesetter& type, const Columns& c, const std::vector<std::string>& texts, bool heading) {
  const TextStyle left{
      .size = heading ? kSmallSize : kBodySize, .bold = heading, .colour = heading ? kMuted : kInk};
  TextStyle right = left;
  right.align = Align::kRight;
  Row row;
  const auto add = [&](double x, double width, const std::string& content, const TextStyle& style) {
    // The padding comes off the right of each box, so a right-aligned figure ends 6 points before
    // the next column starts.
    row.cells.emplace_back(x, type.text(content, width - c.padding, style));
    // The tallest cell sets the height: a designation that wraps makes the whole row taller.
    row.height = std::max(row.height, row.cells.back().second.height);
  };
  add(kMargin, c.label, texts[0], left);
  add(c.quantity_x(), c.quantity, texts[1], right);
  add(c.unit_price_x(), c.unit_price, texts[2], right);
  if (c.rate > 0) add(c.rate_x(), c.rate, texts[3], right);
  add(c.total_x(), c.total, texts[4], right);
  return row;
}

// Adds 5 points above and below the cells and a rule along the bottom edge, thicker under the
// headings. A row 12 high gives a block of 22.
Block row_block(Row row, bool heading) {
  constexpr double kPad = 5;
  auto shared = std::make_shared<Row>(std::move(row));
  return {shared->height + 2 * kPad, [shared, heading](cairo_t* cr, double y) {
            for (const auto& [x, text] : shared->cells) draw_text(cr, text, x, y + kPad);
            draw_rule(cr, kMargin, kMargin + kContentWidth, y + shared->height + 2 * kPad,
                      heading ? 0.9 : 0.4);
          }};
}

// Cairo delivers the PDF in pieces and each one is added to the string passed as closure.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// "AAAA-MM-JJThh:mm:ssZ", as the file's properties take it.
std::string metadata_date(TimePoint at) {
  const std::string iso = iso_utc(at);  // "AAAA-MM-JJThh:mm:ss.mmmZ"
  // The first 19 characters end at the seconds; this drops the milliseconds and puts the Z back.
  return iso.substr(0, 19) + "Z";
}

// Assigns blocks to pages from a single cursor, y_, and draws nothing until draw() is called.
// page_start_ marks where a page's own content begins, below any repeated head, and tells whether
// the page is still empty.
class Pages {
public:
  // Places a block at the cursor, on a new page when it does not fit what is
  // left of this one (a block taller than a page starts one and overflows it).
  void place(Block block) {
    // With the cursor at 750, a block of 22 would end at 772, past 761.89, so it moves on. The
    // second test stops a block too tall for any page from leaving an empty page before it.
    if (y_ + block.height > kBottom && y_ > top_of_page()) new_page();
    placed_.push_back({page_, y_, std::make_shared<Block>(std::move(block))});
    y_ += placed_.back().block->height;
  }
  void space(double height) {
    // Space is dropped at the top of a page, where it would only push content down, and capped at
    // the bottom so that it never opens a page itself.
    if (y_ > top_of_page()) y_ = std::min(y_ + height, kBottom);
  }
  // What each new page starts with, after the continued title.
  void repeat_on_new_pages(std::vector<std::shared_ptr<Block>> blocks) { repeat_ = std::move(blocks); }
  void set_continuation(std::shared_ptr<Block> heading) { continuation_ = std::move(heading); }

  int count() const { return page_ + 1; }

  template <typename Draw>
  void draw(cairo_t* cr, int page, Draw&& footer) const {
    for (const Placed& p : placed_) {
      if (p.page == page) p.block->draw(cr, p.y);
    }
    footer(cr, page);
  }

private:
  struct Placed {
    int page;
    double y;
    std::shared_ptr<Block> block;
  };

  double top_of_page() const { return page_start_; }

  // Adds the repeated blocks directly instead of through place(), which could call back here. The
  // same block object is shared by every page that shows it.
  void new_page() {
    ++page_;
    y_ = kMargin;
    if (continuation_) {
      placed_.push_back({page_, y_, continuation_});
      y_ += continuation_->height;
    }
    for (const auto& block : repeat_) {
      placed_.push_back({page_, y_, block});
      y_ += block->height;
    }
    // Set after the repeated head, so a page holding nothing else still counts as empty.
    page_start_ = y_;
  }

  std::vector<Placed> placed_;
  std::vector<std::shared_ptr<Block>> repeat_;
  std::shared_ptr<Block> continuation_;
  int page_ = 0;
  double y_ = kMargin;
  double page_start_ = kMargin;
};

}  // namespace

std::string render_pdf(const SalesDocument& document) {
  // Held until the function returns, so measuring, painting and releasing the Pango objects all
  // happen under it.
  std::lock_guard lock(drawing_lock());
  std::string pdf;
  // The surface keeps the address of pdf and writes to it until it is finished, so the string must
  // stay in place until then.
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append, &pdf, kPageWidth, kPageHeight);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw std::runtime_error("PDF impossible à créer");
  }
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, document.title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, document.author.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Ardoxa");
  // The date comes from the document and not from the clock, so printing the same document again
  // gives the same properties.
  const std::string date = metadata_date(document.created_at);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, date.c_str());
  cairo_t* cr = cairo_create(surface);

  {
    // The inner scope releases the layouts and their context before the cairo objects are
    // destroyed.
    const Typesetter type;
    // Matches the text context to this target before anything is measured, so that measured and
    // drawn sizes agree.
    pango_cairo_update_context(cr, type.context());
    Pages pages;

    // The first page's head: the company on the left; the title, its dates
    // and the client on the right.
    constexpr double kRightX = kMargin + kContentWidth * 0.55;
    // The right part starts at 55 % of the width and the left one ends at 50 %, which leaves about
    // 25 points between them.
    constexpr double kRightWidth = kContentWidth * 0.45;
    constexpr double kLeftWidth = kContentWidth * 0.5;
    auto issuer = std::make_shared<Column>(
        column_of(type, document.issuer, kLeftWidth, {.size = 12, .bold = true}, {.colour = kMuted}));
    auto title = std::make_shared<Column>();
    title->texts.push_back(type.text(document.title, kRightWidth, {.size = 16, .bold = true}));
    for (const std::string& line : document.subtitle)
      title->texts.push_back(type.text(line, kRightWidth, {.colour = kMuted}));
    title->gap = 4;
    auto client = std::make_shared<Column>();
    client->texts.push_back(type.text(document.client_heading, kRightWidth,
                                      {.size = kSmallSize, .bold = true, .colour = kMuted}));
    for (size_t i = 0; i < document.client.size(); ++i)
      client->texts.push_back(type.text(document.client[i], kRightWidth, {.bold = i == 0}));
    for (const std::string& paragraph : document.under_client)
      client->texts.push_back(type.text(paragraph, kRightWidth, {}));
    constexpr double kClientGap = 22;
    // The two sides are independent, so the taller one sets the height of the head.
    const double head_height = std::max(issuer->height(), title->height() + kClientGap + client->height());
    pages.place({head_height, [issuer, title, client](cairo_t* cr, double y) {
                   issuer->draw(cr, kMargin, y);
                   title->draw(cr, kRightX, y);
                   client->draw(cr, kRightX, y + title->height() + kClientGap);
                 }});
    pages.space(26);

    // The following pages start with the title and " (suite)".
    auto continued = std::make_shared<Text>(type.text(document.title + document.continued, kContentWidth,
                                                      {.size = 10, .bold = true, .colour = kMuted}));
    // Used by new pages only, so the first page never shows it. The 14 extra points separate it
    // from what follows.
    pages.set_continuation(
        std::make_shared<Block>(Block{continued->height + 14, [continued](cairo_t* cr, double y) {
                                        draw_text(cr, *continued, kMargin, y);
                                      }}));

    // The lines, their heading row repeated on each page they run onto.
    const Columns columns(document.shows_rate());
    std::vector<std::string> headings = document.columns;
    // Missing headings become empty texts, because row_of reads five.
    headings.resize(5);
    auto heading = std::make_shared<Block>(row_block(row_of(type, columns, headings, true), true));
    // Placed before it is set to repeat: the other way round, a heading pushed to a new page would
    // appear there twice.
    pages.place(*heading);
    pages.repeat_on_new_pages({heading});
    for (const DocumentLine& line : document.lines) {
      pages.place(row_block(
          row_of(type, columns, {line.label, line.quantity, line.unit_price, line.rate, line.total}, false),
          false));
    }
    // The lines are over, so pages opened by the totals or the mentions must not start with the
    // table's headings.
    pages.repeat_on_new_pages({});
    pages.space(14);

    // The totals, on the right.
    constexpr double kTotalsWidth = 270;
    constexpr double kTotalsX = kMargin + kContentWidth - kTotalsWidth;
    struct TotalLine {
      Text label;
      Text amount;
      bool strong;
    };
    auto totals = std::make_shared<std::vector<TotalLine>>();
    double totals_height = 0;
    for (const TotalRow& row : document.totals) {
      const TextStyle style{.size = row.strong ? 10.5 : kBodySize, .bold = row.strong};
      TextStyle right = style;
      right.align = Align::kRight;
      // The label gets 64 % of the 270 points, 172.8, and the amount the other 97.2; either may
      // wrap, and the taller sets the row's height.
      TotalLine line{type.text(row.label, kTotalsWidth * 0.64, style),
                     type.text(row.amount, kTotalsWidth * 0.36, right), row.strong};
      totals_height += std::max(line.label.height, line.amount.height) + 6;
      totals->push_back(std::move(line));
    }
    auto notes = std::make_shared<Column>(
        column_of(type, document.totals_notes, kTotalsWidth, {.colour = kMuted}, {.colour = kMuted}));
    if (!notes->texts.empty()) totals_height += 4 + notes->height();
    // Totals and notes form one block, so a page break cannot separate them. The steps of y repeat
    // the sums above: 6 points per row, then 4 before the notes.
    pages.place({totals_height, [totals, notes](cairo_t* cr, double y) {
                   for (const TotalLine& line : *totals) {
                     const double h = std::max(line.label.height, line.amount.height);
                     if (line.strong) draw_rule(cr, kTotalsX, kTotalsX + kTotalsWidth, y, 0.9);
                     draw_text(cr, line.label, kTotalsX, y + 3);
                     draw_text(cr, line.amount, kTotalsX + kTotalsWidth * 0.64, y + 3);
                     y += h + 6;
                   }
                   if (!notes->texts.empty()) notes->draw(cr, kTotalsX, y + 4);
                 }});

    // The mentions, one paragraph each, line breaks kept.
    pages.space(16);
    // Each mention is its own block: a page may break between two paragraphs but not inside one.
    for (const std::string& mention : document.mentions) {
      auto text = std::make_shared<Text>(type.text(mention, kContentWidth, {}));
      pages.place({text->height + 6, [text](cairo_t* cr, double y) { draw_text(cr, *text, kMargin, y); }});
    }

    // Who signs, with the pictures.
    if (document.signature) {
      const SignatureBlock& signature = *document.signature;
      auto heading_text =
          std::make_shared<Text>(type.text(signature.heading, kContentWidth / 2, {.bold = true}));
      auto date_text =
          std::make_shared<Text>(type.text(signature.date, kContentWidth / 2, {.colour = kMuted}));
      // A missing or unreadable picture draws nothing, but its 78 points of height stay reserved,
      // leaving room above the date.
      auto signature_picture = std::make_shared<Picture>(signature.signature_png);
      auto stamp_picture = std::make_shared<Picture>(signature.stamp_png);
      constexpr double kPictureHeight = 78;
      constexpr double kX = kMargin + kContentWidth / 2;
      pages.space(18);
      pages.place(
          {heading_text->height + 6 + kPictureHeight + 6 + date_text->height, [=](cairo_t* cr, double y) {
             draw_text(cr, *heading_text, kX, y);
             const double pictures = y + heading_text->height + 6;
             // Two boxes of 120 with 6 between them take 246 of the 247.638 points in the right
             // half.
             signature_picture->draw(cr, kX, pictures, 120, kPictureHeight);
             stamp_picture->draw(cr, kX + 126, pictures, 120, kPictureHeight);
             draw_text(cr, *date_text, kX, pictures + kPictureHeight + 6);
           }});
    }

    // Final only now that every block is placed; the footers below depend on it.
    const int count = pages.count();
    const std::string footer_text = document.footer;
    for (int page = 0; page < count; ++page) {
      pages.draw(cr, page, [&](cairo_t* cr, int index) {
        // 841.89 - 50 - 11.2 = 780.69, with the rule 6 points higher at 774.69, still below the
        // 761.89 where blocks stop.
        const double y = kPageHeight - kMargin - kSmallSize * 1.4;
        draw_rule(cr, kMargin, kMargin + kContentWidth, y - 6, 0.4);
        const Text footer =
            type.text(footer_text, kContentWidth * 0.7, {.size = kSmallSize, .colour = kMuted});
        draw_text(cr, footer, kMargin, y);
        const std::string number =
            document.page_word + std::to_string(index + 1) + document.page_of + std::to_string(count);
        const Text page_number = type.text(number, kContentWidth * 0.3,
                                           {.size = kSmallSize, .colour = kMuted, .align = Align::kRight});
        draw_text(cr, page_number, kMargin + kContentWidth * 0.7, y);
      });
      cairo_show_page(cr);
    }
  }

  cairo_destroy(cr);
  // Finishing writes out the rest of the file, so pdf is complete only after this call. The status
  // is read next, before the surface is destroyed, to catch a failure in those last writes.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("PDF impossible à créer");
  return pdf;
}

}  // namespace ardoxa::documents
