import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../../core/api";
import { AUTOSAVE_DELAY_MS, InvoiceAutosave } from "./invoice-autosave";
import type { InvoiceForm } from "./invoice-form";

const form = (note: string, price = "45"): InvoiceForm => ({
  clientId: null,
  site: "  ",
  operationDate: "2026-03",
  purchaseOrder: " BC-17 ",
  paymentDays: 30,
  note,
  lines: [
    {
      key: "k1",
      catalogItemId: null,
      label: " Pose ",
      unit: "METRE",
      qty: "2",
      price,
      vatCategory: "NORMAL",
      nature: "BIEN",
    },
  ],
});

/** A save that waits until it is let go, failing when told. */
function controlledSave() {
  const calls: { input: unknown; release: (fail?: unknown) => void }[] = [];
  const save = vi.fn(
    (input: unknown) =>
      new Promise<void>((resolve, reject) => {
        calls.push({ input, release: (fail) => (fail ? reject(fail) : resolve()) });
      }),
  );
  return { save, calls };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("InvoiceAutosave", () => {
  it("saves 800 ms after the last change, with the built input", async () => {
    const { save, calls } = controlledSave();
    const autosave = new InvoiceAutosave(save, form(""));
    autosave.change(form("a"));
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS - 1);
    autosave.change(form("ab"));
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS - 1);
    expect(save).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(save).toHaveBeenCalledTimes(1);
    expect(calls[0]?.input).toEqual({
      clientId: null,
      site: null,
      operationDate: null,
      purchaseOrder: "BC-17",
      paymentDays: 30,
      note: "ab",
      lines: [
        {
          catalogItemId: null,
          label: "Pose",
          unit: "METRE",
          qtyMilli: 2000,
          unitPriceCents: 4500,
          vatCategory: "NORMAL",
          nature: "BIEN",
        },
      ],
    });
    expect(autosave.state.status).toBe("saving");
    calls[0]?.release();
    await vi.advanceTimersByTimeAsync(0);
    expect(autosave.state.status).toBe("saved");
  });

  it("chains a save behind the running one", async () => {
    const { save, calls } = controlledSave();
    const autosave = new InvoiceAutosave(save, form(""));
    autosave.change(form("a"));
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    autosave.change(form("b"));
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    expect(save).toHaveBeenCalledTimes(1);
    calls[0]?.release();
    await vi.advanceTimersByTimeAsync(0);
    expect(save).toHaveBeenCalledTimes(2);
    expect(calls[1]?.input).toMatchObject({ note: "b" });
    calls[1]?.release();
    await vi.advanceTimersByTimeAsync(0);
    expect(autosave.state.status).toBe("saved");
  });

  it("keeps the failure's message until a later save succeeds, and buttons save again", async () => {
    const { save, calls } = controlledSave();
    const autosave = new InvoiceAutosave(save, form(""));
    autosave.change(form("a"));
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    calls[0]?.release(new ApiError(409, "PAS_UN_BROUILLON"));
    await vi.advanceTimersByTimeAsync(0);
    expect(autosave.state.status).toBe("error");
    expect(autosave.state.warning).toEqual(expect.any(String));
    // Nothing changed since, yet the button saves again because the last save failed.
    const flushed = autosave.flush();
    await vi.advanceTimersByTimeAsync(0);
    expect(save).toHaveBeenCalledTimes(2);
    calls[1]?.release();
    expect(await flushed).toBe(true);
    expect(autosave.state).toEqual({ status: "saved", warning: null });
  });

  it("waits for the running save, and one more, before a button goes on", async () => {
    const { save, calls } = controlledSave();
    const autosave = new InvoiceAutosave(save, form(""));
    autosave.change(form("a"));
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    let done = false;
    const flushed = autosave.flush().then((ok) => {
      done = ok;
    });
    calls[0]?.release();
    await vi.advanceTimersByTimeAsync(0);
    expect(done).toBe(false);
    expect(save).toHaveBeenCalledTimes(2);
    calls[1]?.release();
    await flushed;
    expect(done).toBe(true);
    // Saved and unchanged: the next button press only waits.
    expect(await autosave.flush()).toBe(true);
    expect(save).toHaveBeenCalledTimes(2);
  });

  it("does not send a form whose line cannot be read", async () => {
    const { save } = controlledSave();
    const autosave = new InvoiceAutosave(save, form(""));
    autosave.change(form("a", "douze"));
    expect(await autosave.flush()).toBe(false);
    expect(save).not.toHaveBeenCalled();
    expect(autosave.state.status).toBe("incomplete");
    expect(autosave.buildable()).toBe(false);
  });
});
