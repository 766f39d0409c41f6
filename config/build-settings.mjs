// Build-time settings shared by the web build, the shell and the test servers.
export const APP_VERSION = "0.1.1";
export const DEFAULT_API_URL = "http://127.0.0.1:3000";
export const apiUrl = () => process.env.ARDOXA_API_URL || DEFAULT_API_URL;
