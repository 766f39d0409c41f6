import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { OutsideLink } from "./OutsideLink";

afterEach(cleanup);

describe("outside link", () => {
  it("opens a safe https address in a new window, without telling it where it came from", () => {
    render(<OutsideLink href="https://www.service-public.fr/">Service public</OutsideLink>);
    const link = screen.getByRole("link", { name: "Service public" });
    expect(link.getAttribute("href")).toBe("https://www.service-public.fr/");
    expect(link.getAttribute("target")).toBe("_blank");
    expect(link.getAttribute("rel")).toBe("noopener noreferrer");
  });

  it.each([["javascript:alert(1)"], ["http://example.fr/"], ["data:text/html,<b>x</b>"], [null]])(
    "shows %j as text only",
    (href) => {
      const { container } = render(<OutsideLink href={href}>{href ?? "sans adresse"}</OutsideLink>);
      expect(screen.queryByRole("link")).toBeNull();
      expect(container.textContent).toBe(href ?? "sans adresse");
      expect(container.querySelector("b")).toBeNull();
    },
  );
});
