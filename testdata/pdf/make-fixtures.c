/*
 * Writes the PDF fixtures of the viewer's tests with cairo:
 *   one-page.pdf     an A4 quote-like page, with a JPEG 2000 picture (drawn by
 *                    the renderer's image decoder)
 *   fifty-pages.pdf  50 A4 pages, each with its number
 *   narrow-page.pdf  one page 250 × 400 units, narrower than a large signature block
 *   damaged.pdf      the first half of one-page.pdf
 *   not-a-pdf.png    a picture
 * Usage: make-fixtures OUTPUT_DIR LOGO.jp2 (see make-fixtures.sh).
 */
#include <cairo-pdf.h>
#include <cairo.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Page sizes are in points, 1/72 inch: 210 mm / 25.4 × 72 = 595.28 and 297 mm / 25.4 × 72 =
   841.89. */
#define A4_WIDTH 595.28
#define A4_HEIGHT 841.89

/* The result lives in one static buffer that the next call overwrites, so each caller uses it at
   once and never holds two paths together. */
static char *path_in(const char *dir, const char *name) {
  static char path[4096];
  snprintf(path, sizeof path, "%s/%s", dir, name);
  return path;
}

/* Here y is the baseline of the text, not its top, and the text must be UTF-8. Font face and
   colour are whatever the caller last selected. */
static void text_at(cairo_t *cr, double x, double y, double size, const char *text) {
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text);
}

static void fixed_metadata(cairo_surface_t *surface, const char *title) {
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Ardoxa test fixtures");
  /* Without an explicit date cairo records the current time, and the output would differ from run
     to run. */
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "2026-01-15T09:00:00Z");
}

/* A small picture: a blue-to-green gradient with a white mark, also kept as PNG. */
static cairo_surface_t *logo_picture(void) {
  cairo_surface_t *image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 96, 96);
  cairo_t *cr = cairo_create(image);
  cairo_pattern_t *gradient = cairo_pattern_create_linear(0, 0, 96, 96);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 0.15, 0.39, 0.92);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.06, 0.73, 0.51);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 10);
  cairo_move_to(cr, 22, 50);
  cairo_line_to(cr, 42, 70);
  cairo_line_to(cr, 76, 28);
  cairo_stroke(cr);
  /* Releases only the context's reference to the image; the caller owns the returned surface and
     must destroy it. */
  cairo_destroy(cr);
  return image;
}

/* Returns a malloc'd block that the caller must free or hand over. On NULL, for a file that cannot
   be opened or a short read, length is left untouched. */
static unsigned char *read_all(const char *path, unsigned long *length) {
  FILE *file = fopen(path, "rb");
  if (!file) return NULL;
  fseek(file, 0, SEEK_END);
  long size = ftell(file);
  fseek(file, 0, SEEK_SET);
  unsigned char *bytes = malloc((size_t)size);
  if (fread(bytes, 1, (size_t)size, file) != (size_t)size) {
    fclose(file);
    free(bytes);
    return NULL;
  }
  fclose(file);
  *length = (unsigned long)size;
  return bytes;
}

static void quote_page(const char *out, const char *jp2_path) {
  cairo_surface_t *surface = cairo_pdf_surface_create(path_in(out, "one-page.pdf"), A4_WIDTH, A4_HEIGHT);
  fixed_metadata(surface, "Devis D-2026-0042");
  cairo_t *cr = cairo_create(surface);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
  text_at(cr, 56, 80, 22, "Menuiserie Martin");
  text_at(cr, 56, 150, 28, "DEVIS D-2026-0042");

  /* The picture, carried as JPEG 2000 so that the renderer decodes it itself. */
  cairo_surface_t *logo = logo_picture();
  unsigned long length = 0;
  unsigned char *jp2 = read_all(jp2_path, &length);
  if (!jp2) {
    fprintf(stderr, "cannot read %s\n", jp2_path);
    exit(1);
  }
  /* Attaches the encoded bytes so that the PDF surface can embed them in place of the drawn
     pixels. Cairo calls free on jp2 once it no longer needs it, so this function must not free it. */
  cairo_surface_set_mime_data(logo, CAIRO_MIME_TYPE_JP2, jp2, length, free, jp2);
  cairo_save(cr);
  /* Sets the logo against the right margin: x = 595.28 - 56 - 72 = 467.28. Translating before
     scaling keeps that offset in page units; the scale of 0.75 then turns 96 pixels into 72 units. */
  cairo_translate(cr, A4_WIDTH - 56 - 72, 48);
  cairo_scale(cr, 72.0 / 96, 72.0 / 96);
  cairo_set_source_surface(cr, logo, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(logo);

  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  text_at(cr, 56, 190, 11, "Client : Mme Claire Dubois, 12 rue des Lilas, 69003 Lyon");
  /* Accents are UTF-8 bytes in hex escapes. An escape swallows every hex digit that follows it, so
     a text with a digit or a letter from a to f right after one needs its literal split there. */
  text_at(cr, 56, 206, 11, "Date : 15/01/2026 \xc2\xb7 Valable 30 jours");
  cairo_set_line_width(cr, 0.8);
  cairo_rectangle(cr, 56, 240, A4_WIDTH - 112, 24);
  cairo_set_source_rgb(cr, 0.93, 0.95, 0.98);
  /* Keeps the rectangle as the current path so that the stroke below can outline it; a plain fill
     would clear it. */
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.6, 0.64, 0.7);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
  text_at(cr, 64, 256, 10, "D\xc3\xa9signation");
  text_at(cr, 380, 256, 10, "Qt\xc3\xa9");
  text_at(cr, 470, 256, 10, "Total HT");
  const char *lines[][3] = {
      {"Fen\xc3\xaatre PVC double vitrage 120 \xc3\x97 100", "2", "1 480,00 \xe2\x82\xac"},
      {"Pose et d\xc3\xa9pose de l'existant", "1", "420,00 \xe2\x82\xac"},
      {"Volet roulant \xc3\xa9lectrique", "2", "1 190,00 \xe2\x82\xac"},
      {"\xc3\x89vacuation des gravats", "1", "90,00 \xe2\x82\xac"},
  };
  /* The bound must match the number of rows in lines. Baselines fall at 286, 308, 330 and 352, and
     the last rule at 360, above the total at 400. */
  for (int i = 0; i < 4; i++) {
    double y = 286 + i * 22;
    text_at(cr, 64, y, 10, lines[i][0]);
    text_at(cr, 384, y, 10, lines[i][1]);
    text_at(cr, 470, y, 10, lines[i][2]);
    cairo_set_source_rgb(cr, 0.85, 0.87, 0.9);
    cairo_move_to(cr, 56, y + 8);
    cairo_line_to(cr, A4_WIDTH - 56, y + 8);
    cairo_stroke(cr);
    /* Restores the text colour, or the next row and the total would take the pale grey of the
       rule. */
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
  }
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  text_at(cr, 380, 400, 11, "Total TTC  3 816,00 \xe2\x82\xac");
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  text_at(cr, 56, 700, 9, "Bon pour accord, date et signature du client :");
  /* The dash pattern stays set in the context, so a solid line drawn after this box would need it
     reset. */
  cairo_set_dash(cr, (double[]){3, 3}, 2, 0);
  cairo_rectangle(cr, A4_WIDTH - 56 - 240, 712, 240, 100);
  cairo_stroke(cr);
  cairo_destroy(cr);
  /* Dropping the last reference finishes the PDF and writes out its single page, which is why no
     cairo_show_page is needed. The damaged copy depends on the file being complete here. */
  cairo_surface_destroy(surface);
}

static void fifty_pages(const char *out) {
  cairo_surface_t *surface = cairo_pdf_surface_create(path_in(out, "fifty-pages.pdf"), A4_WIDTH, A4_HEIGHT);
  fixed_metadata(surface, "Cinquante pages");
  cairo_t *cr = cairo_create(surface);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  for (int page = 1; page <= 50; page++) {
    char number[32];
    snprintf(number, sizeof number, "Page %d", page);
    /* Set again on every page, because the bar at the bottom leaves blue as the source colour. */
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    text_at(cr, 56, 120, 40, number);
    for (int line = 0; line < 30; line++) {
      char text[96];
      snprintf(text, sizeof text, "Article %d.%d \xe2\x80\x94 conditions g\xc3\xa9n\xc3\xa9rales de vente et d'intervention.", page, line + 1);
      text_at(cr, 56, 180 + line * 20, 10, text);
    }
    cairo_set_source_rgb(cr, 0.15, 0.39, 0.92);
    /* The bar grows with the page number: page 25 gives 483.28 × 25 / 50 = 241.64, and page 50
       fills the width between the margins. It sits below the last text line, at 180 + 29 × 20 =
       760. */
    cairo_rectangle(cr, 56, 790, (A4_WIDTH - 112) * page / 50.0, 8);
    cairo_fill(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

static void narrow_page(const char *out) {
  cairo_surface_t *surface = cairo_pdf_surface_create(path_in(out, "narrow-page.pdf"), 250, 400);
  fixed_metadata(surface, "Ticket");
  cairo_t *cr = cairo_create(surface);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
  text_at(cr, 20, 40, 14, "Bon d'intervention");
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  text_at(cr, 20, 64, 9, "Recherche de fuite, 1 h 30");
  cairo_set_line_width(cr, 0.8);
  /* Spans 20 to 230 across the 250-unit page, leaving equal side margins. */
  cairo_rectangle(cr, 20, 300, 210, 80);
  cairo_stroke(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

/* Needs the finished one-page.pdf, so it must run after quote_page. Cutting at half the length,
   rounded down, loses the end of the file, where a PDF reader looks for the cross-reference
   position. */
static void damaged(const char *out) {
  unsigned long length = 0;
  unsigned char *whole = read_all(path_in(out, "one-page.pdf"), &length);
  if (!whole) exit(1);
  FILE *file = fopen(path_in(out, "damaged.pdf"), "wb");
  fwrite(whole, 1, length / 2, file);
  fclose(file);
  free(whole);
}

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s OUTPUT_DIR LOGO.jp2\n", argv[0]);
    return 2;
  }
  /* In this mode the second argument is a switch, not a path: only logo.png is written, and no
     JPEG 2000 file is needed. */
  if (strcmp(argv[2], "--png") == 0) {
    cairo_surface_t *logo = logo_picture();
    cairo_surface_write_to_png(logo, path_in(argv[1], "logo.png"));
    cairo_surface_destroy(logo);
    return 0;
  }
  quote_page(argv[1], argv[2]);
  fifty_pages(argv[1]);
  narrow_page(argv[1]);
  damaged(argv[1]);
  cairo_surface_t *logo = logo_picture();
  cairo_surface_write_to_png(logo, path_in(argv[1], "not-a-pdf.png"));
  cairo_surface_destroy(logo);
  return 0;
}
