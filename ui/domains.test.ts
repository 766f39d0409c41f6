import { describe, expect, it } from "vitest";
import { DomainRegistry } from "./core/frame/domain-registry";
import { VIEW_TABLE } from "./core/frame/view-table";
import { isViewName, VIEW_NAMES } from "./core/frame/views";
import { DOMAINS } from "./domains";

describe("the domains' declarations", () => {
  it("declare views of the frame's table only, each view in one domain at most", () => {
    const declared = DOMAINS.flatMap((domain) => domain.views.map((name) => ({ domain: domain.name, name })));
    expect(declared.filter(({ name }) => !isViewName(name) || !(name in VIEW_TABLE))).toEqual([]);
    const seen = new Map<string, string>();
    const twice = declared.filter(({ domain, name }) => {
      const first = seen.get(name);
      seen.set(name, domain);
      return first !== undefined;
    });
    expect(twice).toEqual([]);
    expect(() => new DomainRegistry(DOMAINS)).not.toThrow();
    expect(VIEW_NAMES).toHaveLength(77);
  });

  it("refuse a view declared by two domains", () => {
    const one = { name: "one", views: ["clients" as const] };
    const two = { name: "two", views: ["clients" as const] };
    expect(() => new DomainRegistry([one, two])).toThrow(/clients/);
  });

  it.each(DOMAINS.map((domain) => [domain.name, domain] as const))(
    "%s gives a screen for exactly the views it declares",
    async (_name, domain) => {
      const screens = domain.screens ?? (domain.load ? await domain.load() : {});
      expect(Object.keys(screens).sort()).toEqual([...domain.views].sort());
      for (const screen of Object.values(screens)) expect(typeof screen).toBe("function");
    },
  );
});
