import { describe, expect, it } from "vitest";
import { owner } from "../session/profiles.fixture";
import {
  initialNavigation,
  type NavigationState,
  navigate,
  patchCurrent,
  withContextReturn,
  withoutReturns,
  withSettingsReturn,
} from "./navigation";
import { takeGuard } from "./stale-guard";
import { type ViewName, type ViewRecord, view } from "./views";

const client = view("client", { id: "c1" });
const search = view("recherche", { q: "dupont" });
const quote = view("devis-signe", { quote: { id: "q1" } });

function start(context: ViewRecord | null, settings: ViewName[] | null): NavigationState {
  let state = navigate(initialNavigation(), view("accueil", { me: owner }));
  if (context) state = withContextReturn(state, context);
  if (settings) state = withSettingsReturn(state, settings);
  return state;
}

describe("navigation rules", () => {
  it.each<[string, ViewRecord | null, ViewName[] | null, ViewRecord, ViewRecord, ViewRecord | null, ViewName[] | null]>(
    [
      ["a plain move", null, null, view("catalogue"), view("catalogue"), null, null],
      ["a list reached from a client goes back to it", client, null, view("devis"), client, null, null],
      ["every list of the context rule", search, null, view("recues"), search, null, null],
      ["a view that is not a list keeps the context", client, null, quote, quote, client, null],
      [
        "the home forgets the context",
        client,
        null,
        view("accueil", { me: owner }),
        view("accueil", { me: owner }),
        null,
        null,
      ],
      [
        "another client forgets the context",
        search,
        null,
        view("client", { id: "c2" }),
        view("client", { id: "c2" }),
        null,
        null,
      ],
      [
        "the request list forgets the context",
        view("demande", { id: "r1" }),
        null,
        view("demandes"),
        view("demandes"),
        null,
        null,
      ],
      ["a settings target lands on the menu", null, ["devis"], view("devis"), view("reglages"), null, null],
      ["a view outside the set keeps it", null, ["factures"], view("devis"), view("devis"), null, ["factures"]],
      ["the menu itself clears the set", null, ["planning"], view("reglages"), view("reglages"), null, null],
      [
        "the settings rule comes before the context rule",
        client,
        ["devis"],
        view("devis"),
        view("reglages"),
        client,
        null,
      ],
    ],
  )("%s", (_label, context, settings, target, shown, contextAfter, settingsAfter) => {
    const before = start(context, settings);
    const after = navigate(before, target);
    expect(after.view).toEqual(shown);
    expect(after.contextReturn).toEqual(contextAfter);
    expect(after.settingsReturn).toEqual(settingsAfter);
    expect(after.counter).toBe(before.counter + 1);
  });

  it("brings a quote opened from a client back to the client on its Retour", () => {
    let state = navigate(start(null, null), client);
    state = navigate(state, quote);
    state = withContextReturn(state, client);
    state = navigate(state, view("devis"));
    expect(state.view).toEqual(client);
    // The context is used once: the client's own "Retour" then goes to its list.
    expect(navigate(state, view("devis")).view).toEqual(view("devis"));
  });

  it("brings quote settings opened from the menu back to the menu after saving", () => {
    let state = navigate(start(null, null), view("reglages"));
    state = withSettingsReturn(navigate(state, view("reglages-devis")), ["devis"]);
    expect(state.view.name).toBe("reglages-devis");
    state = navigate(state, view("devis"));
    expect(state.view.name).toBe("reglages");
    expect(navigate(state, view("devis")).view.name).toBe("devis");
  });

  it("clears both returns for sidebar entries and patches without counting", () => {
    const state = start(client, ["devis"]);
    expect(withoutReturns(state)).toMatchObject({ contextReturn: null, settingsReturn: null, counter: state.counter });
    const patched = patchCurrent(state, () => quote);
    expect(patched.view).toBe(quote);
    expect(patched.counter).toBe(state.counter);
    expect(patched.contextReturn).toBe(client);
    expect(patchCurrent(state, () => null)).toBe(state);
  });
});

describe("stale guard", () => {
  function frame() {
    let state = initialNavigation();
    const go = (target: ViewRecord) => {
      state = navigate(state, target);
    };
    return { go, counter: () => state.counter, current: () => state.view };
  }

  it("navigates when nothing happened meanwhile", () => {
    const f = frame();
    const guard = takeGuard(f.counter, f.go);
    expect(guard.stale).toBe(false);
    expect(guard.go(view("catalogue"))).toBe(true);
    expect(f.current().name).toBe("catalogue");
    // Its own navigation makes it stale for any second result.
    expect(guard.stale).toBe(true);
  });

  it("drops the result once the user moved", () => {
    const f = frame();
    const guard = takeGuard(f.counter, f.go);
    f.go(view("planning"));
    expect(guard.stale).toBe(true);
    expect(guard.go(view("catalogue"))).toBe(false);
    expect(f.current().name).toBe("planning");
  });
});
