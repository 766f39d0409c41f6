import { describe, expect, it } from "vitest";
import { isSafeOutsideUrl } from "./outside-url";

describe("outside addresses opened as links", () => {
  it.each([
    ["https://www.impots.gouv.fr/taux", true],
    ["HTTPS://example.fr/", true],
    ["https://example.fr/a?b=c#d", true],
    ["http://example.fr/", false],
    ["javascript:alert(1)", false],
    ["JaVaScRiPt:alert(1)", false],
    ["data:text/html,<script>alert(1)</script>", false],
    ["file:///etc/passwd", false],
    ["ardoxa://localhost/", false],
    ["//example.fr/", false],
    ["/relative/path", false],
    [" https://example.fr/", false],
    ["https://exa mple.fr/", false],
    ["https://example.fr/\n", false],
    ["https://example.fr/\u0085", false],
    ["https://ardoxa.fr@ailleurs.example/", false],
    ["https://user:secret@example.fr/", false],
    ["https://", false],
    ["", false],
  ])("%j → %s", (text, safe) => {
    expect(isSafeOutsideUrl(text)).toBe(safe);
  });
});
