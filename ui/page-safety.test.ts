// @vitest-environment node
// What every screen keeps to, checked over the sources of the interface:
// - text from the service or a customer is shown as text: no markup is ever
//   written into the page (no `dangerouslySetInnerHTML`, `innerHTML`, ...);
// - an address from outside is opened only through `OutsideLink`, which
//   opens https addresses only (a plain `<a href>` may only call or mail);
// - every form turns the browser's own checks off (`noValidate`): their
//   bubbles are in the browser's language, the views check in French.
import { readdirSync, readFileSync, statSync } from "node:fs";
import path from "node:path";
import ts from "typescript";
import { describe, expect, it } from "vitest";

const UI = path.resolve(import.meta.dirname);
const OUTSIDE_LINK = path.join("core", "frame", "OutsideLink.tsx");
const MARKUP_WRITERS = new Set(["innerHTML", "outerHTML", "insertAdjacentHTML", "createContextualFragment", "srcdoc"]);

function sources(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const file = path.join(dir, name);
    if (statSync(file).isDirectory()) return name === "node_modules" ? [] : sources(file);
    return /\.tsx?$/.test(name) && !/\.(test|fixture|fake)\.tsx?$/.test(name) && !name.endsWith(".d.ts") ? [file] : [];
  });
}

interface Finding {
  readonly file: string;
  readonly line: number;
  readonly what: string;
}

function attribute(element: ts.JsxOpeningLikeElement, name: string): ts.JsxAttribute | undefined {
  return element.attributes.properties.find(
    (property): property is ts.JsxAttribute => ts.isJsxAttribute(property) && property.name.getText() === name,
  );
}

/** A literal `tel:` or `mailto:` address, possibly with values put into it. */
function callsOrMails(initializer: ts.JsxAttributeValue | undefined): boolean {
  const value = initializer && ts.isJsxExpression(initializer) ? initializer.expression : initializer;
  if (!value) return false;
  const head = ts.isStringLiteral(value)
    ? value.text
    : ts.isNoSubstitutionTemplateLiteral(value)
      ? value.text
      : ts.isTemplateExpression(value)
        ? value.head.text
        : null;
  return head !== null && /^(tel|mailto):/i.test(head);
}

function findings(file: string): Finding[] {
  const relative = path.relative(UI, file);
  const source = ts.createSourceFile(file, readFileSync(file, "utf8"), ts.ScriptTarget.Latest, true);
  const found: Finding[] = [];
  const report = (node: ts.Node, what: string) =>
    found.push({ file: relative, line: source.getLineAndCharacterOfPosition(node.getStart()).line + 1, what });
  const visit = (node: ts.Node) => {
    if (ts.isJsxAttribute(node) && node.name.getText() === "dangerouslySetInnerHTML") report(node, "markup");
    if (ts.isPropertyAccessExpression(node) && MARKUP_WRITERS.has(node.name.text)) report(node, "markup");
    if (
      ts.isPropertyAccessExpression(node) &&
      /^writeln?$/.test(node.name.text) &&
      node.expression.getText() === "document"
    ) {
      report(node, "markup");
    }
    if (ts.isJsxOpeningElement(node) || ts.isJsxSelfClosingElement(node)) {
      const tag = node.tagName.getText();
      if (tag === "form") {
        const noValidate = attribute(node, "noValidate");
        const off = noValidate?.initializer;
        if (!noValidate || (off && off.getText() !== "{true}")) report(node, "form without noValidate");
      }
      const href = tag === "a" ? attribute(node, "href") : undefined;
      if (href && relative !== OUTSIDE_LINK && !callsOrMails(href.initializer))
        report(node, "link outside OutsideLink");
    }
    if (ts.isPropertyAccessExpression(node) && node.name.text === "open" && node.expression.getText() === "window") {
      report(node, "window.open outside OutsideLink");
    }
    ts.forEachChild(node, visit);
  };
  visit(source);
  return found;
}

describe("the interface's sources", () => {
  const all = sources(UI).flatMap(findings);

  it("write no markup into the page: text from outside is shown as text", () => {
    expect(all.filter((f) => f.what === "markup")).toEqual([]);
  });

  it("open outside addresses through OutsideLink only", () => {
    expect(all.filter((f) => f.what.includes("OutsideLink"))).toEqual([]);
  });

  it("turn the browser's own form checks off in every form", () => {
    expect(all.filter((f) => f.what === "form without noValidate")).toEqual([]);
  });

  it("are all looked at", () => {
    // The checks above see the forms, links and screens there are.
    const checked = sources(UI).map((file) => path.relative(UI, file));
    expect(checked).toContain(path.join("core", "frame", "forms", "Form.tsx"));
    expect(checked).toContain(OUTSIDE_LINK);
  });
});
